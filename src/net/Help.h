#pragma once

#include <QObject>
#include <QString>

namespace selvana {

class Folders;
class Form;
class Network;

// The manual: the on-line one on the update server when it can be reached, else the one
// shipped with the program.
class Help {
public:
    // Declares the help buttons of the main window.
    Help(Form& form, const Folders& folders, const Network& network);

    // Pomoc. Returns at once; the help buttons wait disabled while the server is asked.
    void Pomoc();

    QString onlineManual() const;
    // "Upute/upute.html" beside the read-only tables.
    QString localManual() const;
    static QStringList buttons();

private:
    void setButtonsEnabled(bool enabled);
    // The shipped manual; offline: the on-line one was not reachable (for the message).
    void openLocal(bool offline);

    Form& m_main;
    const Folders& m_folders;
    const Network& m_net;
    bool m_busy = false;
    QObject m_context;
};

} // namespace selvana
