#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace selvana {

class Folders;
class Form;
class Network;

// The version label of the settings page and the check for a newer version at start.
class UpdateNotice {
public:
    // version: the program's "major.minor" (ProgramVersionText).
    UpdateNotice(Form& form, const Folders& folders, const Network& network, QString version);

    // The version text after the label's caption.
    void appendVersionText();
    // ProvjeriNovuVerziju: returns at once; when the user accepts the offer, the product page
    // is opened and upgrade runs (the program then ends). Every failure is silent, and so is
    // an installation without an update server.
    void ProvjeriNovuVerziju(std::function<void()> upgrade);

    bool isBusy() const { return m_busy; }

    // The addresses on the update server: below "download/" and the product's folder.
    static QString productFolderUrl(const QString& server, const QString& folder);
    QString fileUrl(const QString& name) const;
    QString productPageUrl() const;

private:
    void offer(const QString& serverVersion, const QString& notice);

    Form& m_main;
    const Folders& m_folders;
    const Network& m_net;
    QString m_version;
    std::function<void()> m_upgrade;
    bool m_busy = false;
    QObject m_context;
};

} // namespace selvana
