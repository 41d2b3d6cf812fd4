#include "ui/kit/QtDialogs.h"

#include "ui/kit/ReportPreview.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace selvana {

void QtDialogs::message(const QString& text)
{
    QMessageBox::information(m_parent, QApplication::applicationDisplayName(), text, QMessageBox::Ok);
}

bool QtDialogs::confirm(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Ok | QMessageBox::Cancel, m_parent);
    box.setDefaultButton(QMessageBox::Cancel);
    // The questions ask for "OK" by name; Qt's Croatian would say "U redu".
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    return box.exec() == QMessageBox::Ok;
}

void QtDialogs::preview(const QList<LaidOutPage>& pages, const QString& title)
{
    showReportPreview(
        pages, title, [this](const QString& text) { message(text); }, m_parent);
}

QString QtDialogs::chooseFolder(const QString& title)
{
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), title);
}

} // namespace selvana
