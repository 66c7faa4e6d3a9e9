/*
 * Checks that the program's own dialogs show Qt's Spanish button and label texts once the
 * translations are installed the way main() installs them. The dialog calls block until their
 * window closes. So each test first arms a zero-delay timer whose callback runs inside the
 * dialog's event loop, reads the texts from the modal widget in front and closes it, which lets
 * the call return. A callback can arm the next one, which chains through a dialog that opens a
 * second dialog. Ampersands are removed from the texts because they only mark keyboard shortcuts.
 */
#include "QtDialogs.h"
#include "SpanishTranslations.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace korvel {
namespace {

// Runs `look` on the modal window in front, once the dialog opened by the call under test
// (or by an earlier `look`) is up.
void whenModalOpens(std::function<void(QWidget*)> look)
{
    // The zero-delay timer can only fire once an event loop runs again, which happens inside the
    // modal dialog's exec, so the window is up by then; an ASSERT failing here only leaves this
    // lambda.
    QTimer::singleShot(0, [look = std::move(look)] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        look(modal);
    });
}

// Sorting makes the comparison independent of the order in which the box lays out its buttons, so
// "&Sí" and "&No" always come back as "No", "Sí".
QStringList buttonTexts(QMessageBox* box)
{
    QStringList texts;
    for (QAbstractButton* button : box->buttons()) {
        texts << button->text().remove(QLatin1Char('&'));
    }
    texts.sort();
    return texts;
}

// The program's real dialogs with Qt's Spanish translations installed, as main() installs them.
class SpanishDialogs : public ::testing::Test {
protected:
    // Runs once for the whole suite; without the translations every dialog would show English
    // texts, so failing here names the package that supplies them.
    static void SetUpTestSuite() { ASSERT_TRUE(installSpanishTranslations(*qApp)) << "qt6-translations-l10n missing"; }

    // Each test gets a fresh window that the dialogs are given as their parent, living as long as
    // the fixture.
    SpanishDialogs() { dialogs.setParentWindow(&window); }

    // The look is armed before ask is called because ask does not return until the box is closed;
    // by the time it returns, texts has been filled in.
    QStringList buttonsOfQuestion(const std::function<void()>& ask)
    {
        QStringList texts;
        whenModalOpens([&texts](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            texts = buttonTexts(box);
            // Rejecting the box is what lets ask return; without it the call would wait forever.
            box->reject();
        });
        ask();
        return texts;
    }

    QWidget window;
    QtDialogs dialogs;
};

TEST_F(SpanishDialogs, QuestionButtons)
{
    EXPECT_EQ(buttonsOfQuestion([this] { dialogs.askOkCancel("Salir de KORVEL", "Esto finaliza su sesión."); }),
              (QStringList{QStringLiteral("Aceptar"), QStringLiteral("Cancelar")}));
    EXPECT_EQ(buttonsOfQuestion([this] { dialogs.askYesNo("Guardar datos", "¿Desea guardarlos ahora?"); }),
              (QStringList{QStringLiteral("No"), QStringLiteral("Sí")}));
    // A warning offers a single button, so the expected list has one entry.
    EXPECT_EQ(buttonsOfQuestion([this] { dialogs.showWarning("Información", "No se ha podido exportar."); }),
              QStringList{QStringLiteral("Aceptar")});
}

TEST_F(SpanishDialogs, SaveDialogAndItsOverwriteQuestion)
{
    // The folder and the file created in it are removed when folder goes out of scope.
    QTemporaryDir folder;
    const QString existing = folder.filePath(QStringLiteral("KORVEL-Basket 2.0_14-03-15.txt"));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // An empty file is enough: only its existence makes "Guardar" ask before replacing it.
    file.close();

    QString saveButton;
    QString cancelButton;
    QStringList labels;
    QString overwriteQuestion;
    QStringList overwriteButtons;
    whenModalOpens([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        // Save and Cancel are looked up by role in the file dialog's button box, so the check does
        // not depend on their position.
        saveButton = buttons->button(QDialogButtonBox::Save)->text().remove(QLatin1Char('&'));
        cancelButton = buttons->button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&'));
        for (const QLabel* label : dialog->findChildren<QLabel*>()) {
            labels << label->text().remove(QLatin1Char('&'));
        }
        // "Guardar" on a file that exists asks before replacing it; "No" keeps the dialog open.
        whenModalOpens([&](QWidget* question) {
            auto* box = qobject_cast<QMessageBox*>(question);
            ASSERT_NE(box, nullptr);
            overwriteQuestion = box->text();
            overwriteButtons = buttonTexts(box);
            // Answering "No" keeps the file dialog open, which the next armed look relies on.
            box->button(QMessageBox::No)->click();
            // Rejecting the still-open file dialog ends askSavePath without a path, which is why
            // the call below expects nullopt.
            whenModalOpens([](QWidget* stillOpen) { qobject_cast<QDialog*>(stillOpen)->reject(); });
        });
        // The overwrite question's look is armed just before this click, so it runs inside the
        // question's own event loop.
        buttons->button(QDialogButtonBox::Save)->click();
    });
    // The whole chain of dialogs runs inside this one call, and every captured text is set before
    // it returns.
    EXPECT_EQ(dialogs.askSavePath({.title = "Exportación de Registros de PRAXIMO...",
                                   .filter = "Archivo de exportación de Registros (*.txt)",
                                   .defaultSuffix = "txt",
                                   .initialFolder = folder.path().toStdString(),
                                   .proposedPath = existing.toStdString()}),
              std::nullopt);

    EXPECT_EQ(saveButton, QStringLiteral("Guardar"));
    EXPECT_EQ(cancelButton, QStringLiteral("Cancelar"));
    // The labels are compared in the order findChildren returns them.
    EXPECT_EQ(labels, (QStringList{QStringLiteral("Ver en:"), QStringLiteral("Nombre de fichero:"),
                                   QStringLiteral("Ficheros de tipo:")}));
    // Only a fragment of the question is checked, because the full sentence also carries the file
    // name; on failure the whole text is printed.
    EXPECT_TRUE(overwriteQuestion.contains(QStringLiteral("ya existe"))) << overwriteQuestion.toStdString();
    EXPECT_EQ(overwriteButtons, (QStringList{QStringLiteral("No"), QStringLiteral("Sí")}));
}

}  // namespace
}  // namespace korvel
