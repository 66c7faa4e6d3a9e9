/*
 * Puts the results dialogs on Qt widgets. Every question and warning goes through one modal
 * message box helper, parented to the stored window, and the save path comes from a file dialog in
 * save mode. Texts pass in as UTF-8 strings, and the chosen path comes back as one.
 */
#include "QtDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace korvel {
namespace {

QString text(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

QMessageBox::StandardButton ask(QWidget* parent, QMessageBox::Icon icon, const std::string& title,
                                const std::string& question, QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, text(title), text(question), buttons, parent);
    // exec() returns the value of the button that ended the box, so the cast gives back a
    // StandardButton.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace

void QtDialogs::playAlert()
{
    QApplication::beep();
}

bool QtDialogs::askOkCancel(const std::string& title, const std::string& question)
{
    // Any result other than Ok gives false.
    return ask(window_, QMessageBox::Information, title, question, QMessageBox::Ok | QMessageBox::Cancel)
           == QMessageBox::Ok;
}

bool QtDialogs::askYesNo(const std::string& title, const std::string& question)
{
    return ask(window_, QMessageBox::Information, title, question, QMessageBox::Yes | QMessageBox::No)
           == QMessageBox::Yes;
}

void QtDialogs::showWarning(const std::string& title, const std::string& message)
{
    // Only Ok is offered, so the answer is ignored.
    ask(window_, QMessageBox::Warning, title, message, QMessageBox::Ok);
}

std::optional<std::string> QtDialogs::askSavePath(const SaveRequest& request)
{
    QFileDialog dialog(window_, text(request.title), text(request.initialFolder), text(request.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Qt adds this suffix when the typed name has none.
    dialog.setDefaultSuffix(text(request.defaultSuffix));
    dialog.selectFile(text(request.proposedPath));
    // A cancelled dialog, or one accepted with no file, yields no path.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    // Only the first selected file is used.
    return dialog.selectedFiles().constFirst().toStdString();
}

}  // namespace korvel
