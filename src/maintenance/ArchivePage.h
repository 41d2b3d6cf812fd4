#pragma once

#include "storage/Folders.h"

#include <QStringList>

#include <functional>

namespace selvana {

class Form;

// The settings sub-page "arhiv" (ts_pst_arhiv): replacing chosen groups of data files with
// their copies from the archive of a chosen weekday.
class ArchivePage {
public:
    struct Hooks {
        std::function<QString()> subject;                 // the chosen subject's number
        std::function<void(const QStringList&)> restored; // reload what these files hold
    };

    ArchivePage(Form& form, const Folders& folders, Hooks hooks);

    void restore(); // fcShapeBtn57Click
    // Files replaced by the last restore; -1 when it was refused or failed.
    int lastRestored() const { return m_lastRestored; }
    // Start-up: a restore that a crash cut off after its commit point is finished.
    void recoverInterrupted();

private:
    Form& m_form;
    Folders m_folders;
    Hooks m_hooks;
    int m_lastRestored = -1;
};

} // namespace selvana
