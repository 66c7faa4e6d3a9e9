/*
 * Drives the in-place cell editor through the clipboard and the keyboard, and checks the text it
 * keeps. Combining accents come out as single letters, characters a column does not take are
 * dropped, and each column's length limit is applied after the accents are joined.
 */
#include "CellEditor.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <gtest/gtest.h>

namespace korvel {
namespace {

// The real in-place editor, shown, with text pasted through the clipboard as an operator
// would paste it.
struct PasteCase {
    const char* name;
    SubjectColumn column;
    QString pasted;
    QString kept;
};

class PastedIntoTheEditor : public ::testing::TestWithParam<PasteCase> {};

TEST_P(PastedIntoTheEditor, KeepsWhatTheCellWouldKeep)
{
    const PasteCase& c = GetParam();
    CellEditor editor(c.column);
    editor.show();
    QApplication::clipboard()->setText(c.pasted);
    editor.paste();
    EXPECT_EQ(editor.text(), c.kept);
}

// Worked limits: a name is cut at 20 characters ("María", "José", "Luis", "Eva" and "Pedr" are 5 +
// 4 + 4 + 3 + 4). A code is cut at 5. Six n-plus-tilde pairs, twelve code units, still give five
// ñ, because the limit counts joined letters.
INSTANTIATE_TEST_SUITE_P(Cases, PastedIntoTheEditor,
    ::testing::Values(
        PasteCase{"DecomposedAccents", SubjectColumn::Name, QStringLiteral("Jose\u0301 Nu\u0301n\u0303ez"),
                  QStringLiteral("José Núñez")},
        PasteCase{"SemicolonsThroughACode", SubjectColumn::Code, QStringLiteral("1;2;3;4;5;6"), QStringLiteral("12345")},
        PasteCase{"NameAfterTwentyTabs", SubjectColumn::Name, QString(20, QLatin1Char('\t')) + QStringLiteral("Ana Gil"),
                  QStringLiteral("Ana Gil")},
        PasteCase{"LineBreaksInALongName", SubjectColumn::Name,
                  QStringLiteral("María\r\nJosé\r\nLuis\nEva\nPedro Gil"), QStringLiteral("MaríaJoséLuisEvaPedr")},
        PasteCase{"LongerThanTheLimit", SubjectColumn::Code, QStringLiteral("ABCDEFGH"), QStringLiteral("ABCDE")},
        PasteCase{"DecomposedAtTheLimit", SubjectColumn::Code, QStringLiteral("n\u0303n\u0303n\u0303n\u0303n\u0303n\u0303"),
                  QStringLiteral("ñññññ")}),
    [](const ::testing::TestParamInfo<PasteCase>& info) { return std::string(info.param.name); });

TEST(CellEditor, LetterTypedIntoAFullCellIsRefused)
{
    CellEditor editor(SubjectColumn::Code);
    editor.show();
    QTest::keyClicks(&editor, QStringLiteral("ABCDE"));
    // The cell already holds five letters, the code limit, so there is no room for an insertion in
    // the middle.
    editor.setCursorPosition(2);
    QTest::keyClicks(&editor, QStringLiteral("X"));
    EXPECT_EQ(editor.text(), "ABCDE") << "the last letter must not be pushed out";
    editor.selectAll();
    QTest::keyClicks(&editor, QStringLiteral("Z"));
    EXPECT_EQ(editor.text(), "Z") << "typing over a selection replaces it";
}

}  // namespace
}  // namespace korvel
