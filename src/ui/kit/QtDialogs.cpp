#include "ui/kit/QtDialogs.h"

#include "ui/kit/ActionScope.h"
#include "ui/kit/ReportPreview.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace selvana {

// A dialog in the middle of an action: the window behind it shows what the action did so far.

void QtDialogs::message(const QString& text)
{
    ActionScope::showPending();
    QMessageBox::information(m_parent, QApplication::applicationDisplayName(), text, QMessageBox::Ok);
}

bool QtDialogs::confirm(const QString& title, const QString& text)
{
    ActionScope::showPending();
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Ok | QMessageBox::Cancel, m_parent);
    box.setDefaultButton(QMessageBox::Cancel);
    // The questions ask for "OK" by name; Qt's Croatian would say "U redu".
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    return box.exec() == QMessageBox::Ok;
}

void QtDialogs::preview(const QList<LaidOutPage>& pages, const QString& title)
{
    ActionScope::showPending();
    showReportPreview(
        pages, title, [this](const QString& text) { message(text); }, m_parent);
}

QString QtDialogs::chooseFolder(const QString& title)
{
    ActionScope::showPending();
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), title);
}

} // namespace selvana
