#include "ResultRecording.h"
#include "EditionProfile.h"
#include "Vo2Max.h"
#include "support/RunHarness.h"
#include "SubjectsTable.h"
#include "SubjectsTableListener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvel {
namespace {

using Column = SubjectColumn;
using testing::RunHarness;

std::vector<std::string> resultOf(const SubjectsTable& table, int row)
{
    const std::vector<std::string>& cells = table.row(row).cells;
    return {cells.begin() + columnIndex(kFirstResultColumn), cells.end()};
}

// ---------------------------------------------------------------------------------------
// The VO2max rule: the distance from period 1, that is every full effort period before the
// start period (36 stations of 8 m, 288 m, in basketball) plus the distance run in this test.

struct Vo2MaxCase {
    int startPeriod;
    long long distanceRun;
    const char* text;
};

class Vo2Max : public ::testing::TestWithParam<Vo2MaxCase> {};

TEST_P(Vo2Max, CountsThePeriodsBeforeTheStartWithThreeDecimalsAndAComma)
{
    EXPECT_EQ(vo2maxText(profileFor(SportEdition::Basket), GetParam().startPeriod, GetParam().distanceRun),
              GetParam().text);
}

// From period 1 the estimate is that of the distance run, as it always was.
INSTANTIATE_TEST_SUITE_P(FromPeriodOne, Vo2Max,
    ::testing::Values(Vo2MaxCase{1, 0, "2,595"}, Vo2MaxCase{1, 400, "7,795"}, Vo2MaxCase{1, 1000, "15,595"},
                      Vo2MaxCase{1, 2400, "33,795"}, Vo2MaxCase{1, 1520, "22,355"}, Vo2MaxCase{1, 2464, "34,627"},
                      Vo2MaxCase{1, 8, "2,699"}, Vo2MaxCase{1, 100000, "1302,595"}));

INSTANTIATE_TEST_SUITE_P(FromALaterPeriod, Vo2Max,
    ::testing::Values(Vo2MaxCase{2, 0, "6,339"}, Vo2MaxCase{3, 8, "10,187"}, Vo2MaxCase{6, 4320, "77,475"},
                      Vo2MaxCase{30, 0, "111,171"},
                      // A start period below 1 cannot be chosen; it counts as period 1.
                      Vo2MaxCase{0, 400, "7,795"}));

TEST(Vo2MaxRule, DistanceFromPeriodOneCountsWholePeriodsOfTheEdition)
{
    EXPECT_EQ(distanceFromPeriodOne(profileFor(SportEdition::Basket), 1, 80), 80);
    EXPECT_EQ(distanceFromPeriodOne(profileFor(SportEdition::Basket), 6, 80), 5 * 36 * 8 + 80);
    // 28 stations of 9.15 m (256.2 m) a period, rounded once, as the run rounds its distance.
    EXPECT_EQ(distanceFromPeriodOne(profileFor(SportEdition::Futbol), 4, 10), 779);
    EXPECT_EQ(distanceFromPeriodOne(profileFor(SportEdition::Voley), 2, 0), 177);  // 36 x 4.91 = 176.76
}

// The same player finishing period 20 gets the same estimate from any start.
TEST(Vo2MaxRule, FinishingAPeriodGivesOneEstimateWhateverTheStart)
{
    const EditionProfile& basket = profileFor(SportEdition::Basket);
    EXPECT_EQ(vo2maxText(basket, 1, 20 * 288), "77,475");
    EXPECT_EQ(vo2maxText(basket, 6, 15 * 288), "77,475");
    EXPECT_EQ(vo2maxText(basket, 20, 1 * 288), "77,475");
}

// Through the real engine: a row's stop button and "Fin de la prueba" at the same moment, from
// each initial period. The distance cell keeps the metres of this test.
enum class Moment { AtTheStart, TenStationsIn, InTheFirstRecovery, ThreeStationsIntoTheThirdPeriod };

struct RunVo2MaxCase {
    const char* name;
    int initialPeriod;
    Moment moment;
    std::vector<std::string> result;  // periods completed, distance, speed, VO2max
};

class RunVo2Max : public ::testing::TestWithParam<RunVo2MaxCase> {};

TEST_P(RunVo2Max, ButtonAndEndOfTheTestRecordTheEstimateFromPeriodOne)
{
    const RunVo2MaxCase& c = GetParam();
    RunHarness h(SportEdition::Basket);
    h.table.setCell(Column::Name, 3, "Ana");
    h.table.setCell(Column::Name, 8, "Luz");
    h.choose(TestMode::EffortTest, c.initialPeriod, false);
    h.run.start();
    h.runUntilTrue([&] {
        const TestRun& run = h.run;
        switch (c.moment) {
        case Moment::AtTheStart:
            return run.phase() == RunPhase::EffortPeriod;
        case Moment::TenStationsIn:
            return run.phase() == RunPhase::EffortPeriod && run.beepCount() == 10;
        case Moment::InTheFirstRecovery:
            return run.phase() == RunPhase::Recovery;
        case Moment::ThreeStationsIntoTheThirdPeriod:
            return run.completedPeriods() == 2 && run.phase() == RunPhase::EffortPeriod && run.beepCount() == 3;
        }
        return true;
    });
    h.commands.recordResult(3, h.run.reading());
    h.run.stop();

    for (const int row : {3, 8}) {
        const std::vector<std::string> result = resultOf(h.table, row);
        EXPECT_EQ(std::vector<std::string>(result.begin() + 1, result.end()), c.result) << "row " << row;
    }
}

INSTANTIATE_TEST_SUITE_P(InitialPeriods, RunVo2Max,
    ::testing::Values(
        // From period 1: the values the program always gave.
        RunVo2MaxCase{"Period1AtTheStart", 1, Moment::AtTheStart, {"0", "0", "4,2", "2,595"}},
        RunVo2MaxCase{"Period1TenStationsIn", 1, Moment::TenStationsIn, {"0", "80", "4,2", "3,635"}},
        RunVo2MaxCase{"Period1InTheFirstRecovery", 1, Moment::InTheFirstRecovery, {"1", "288", "4,8", "6,339"}},
        RunVo2MaxCase{"Period1ThreeStationsIntoTheThird", 1, Moment::ThreeStationsIntoTheThirdPeriod,
                      {"2", "600", "5,4", "10,395"}},
        // One period of 288 m before the start.
        RunVo2MaxCase{"Period2AtTheStart", 2, Moment::AtTheStart, {"0", "0", "4,8", "6,339"}},
        RunVo2MaxCase{"Period2TenStationsIn", 2, Moment::TenStationsIn, {"0", "80", "4,8", "7,379"}},
        RunVo2MaxCase{"Period2InTheFirstRecovery", 2, Moment::InTheFirstRecovery, {"1", "288", "5,4", "10,083"}},
        RunVo2MaxCase{"Period2ThreeStationsIntoTheThird", 2, Moment::ThreeStationsIntoTheThirdPeriod,
                      {"2", "600", "6,0", "14,139"}},
        // Five periods, 1440 m, before the start: the senior men's period.
        RunVo2MaxCase{"Period6AtTheStart", 6, Moment::AtTheStart, {"0", "0", "7,2", "21,315"}},
        RunVo2MaxCase{"Period6TenStationsIn", 6, Moment::TenStationsIn, {"0", "80", "7,2", "22,355"}},
        RunVo2MaxCase{"Period6InTheFirstRecovery", 6, Moment::InTheFirstRecovery, {"1", "288", "7,8", "25,059"}},
        RunVo2MaxCase{"Period6ThreeStationsIntoTheThird", 6, Moment::ThreeStationsIntoTheThirdPeriod,
                      {"2", "600", "8,4", "29,115"}},
        // Nineteen periods, 5472 m, before the start.
        RunVo2MaxCase{"Period20AtTheStart", 20, Moment::AtTheStart, {"0", "0", "15,6", "73,731"}},
        RunVo2MaxCase{"Period20TenStationsIn", 20, Moment::TenStationsIn, {"0", "80", "15,6", "74,771"}},
        RunVo2MaxCase{"Period20InTheFirstRecovery", 20, Moment::InTheFirstRecovery,
                      {"1", "288", "16,2", "77,475"}},
        RunVo2MaxCase{"Period20ThreeStationsIntoTheThird", 20, Moment::ThreeStationsIntoTheThirdPeriod,
                      {"2", "600", "16,8", "81,531"}}),
    [](const ::testing::TestParamInfo<RunVo2MaxCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// Recording

TEST(RecordResult, WritesTheResultCellsOnly)
{
    SubjectsTable table(12, true);
    table.setCell(Column::Name, 4, "Ana");
    table.setCell(Column::Code, 4, "A1");
    table.activateNamedRows();
    table.doubleClicked();
    table.selectCell(Column::Name, 1);

    recordResult(table, 4,
                 {.timeText = "07:45", .currentPeriod = 9, .startPeriod = 1, .distance = 1240, .speedText = "9,0"},
                 profileFor(SportEdition::Basket));

    EXPECT_EQ(table.row(4).cells, (std::vector<std::string>{"4", "Ana", "A1", "07:45", "8", "1240", "9,0", "18,715"}));
    EXPECT_FALSE(table.isActive(4));
    EXPECT_EQ(table.currentRow(), 4);
    EXPECT_EQ(table.currentColumn(), Column::Name);  // the selection keeps its column and mode
    EXPECT_EQ(table.inputMode(), TableInputMode::CellEdit);
}

TEST(RecordResult, WritesNoVo2MaxOutsideBasketball)
{
    SubjectsTable table(14, false);
    recordResult(table, 14,
                 {.timeText = "01:00", .currentPeriod = 2, .startPeriod = 1, .distance = 280, .speedText = "4,8"},
                 profileFor(SportEdition::Futbol));
    EXPECT_EQ(resultOf(table, 14), (std::vector<std::string>{"01:00", "1", "280", "4,8"}));
}

TEST(RecordResult, RecordsARowWhoseNameWasErased)
{
    SubjectsTable table(12, true);
    table.setCell(Column::Name, 2, "Ana");
    table.activateNamedRows();
    table.setCell(Column::Name, 2, "");
    recordResult(table, 2,
                 {.timeText = "00:10", .currentPeriod = 1, .startPeriod = 1, .distance = 8, .speedText = "4,2"},
                 profileFor(SportEdition::Basket));
    EXPECT_EQ(resultOf(table, 2), (std::vector<std::string>{"00:10", "0", "8", "4,2", "2,699"}));
}

// Readings taken from the real engine, as the row buttons take them.

TEST(RecordingDuringARun, RightAfterTheStart)
{
    RunHarness h(SportEdition::Basket);
    h.table.setCell(Column::Name, 1, "Ana");
    h.choose(TestMode::EffortTest, 1, false);
    h.run.start();
    h.press(1);
    EXPECT_EQ(resultOf(h.table, 1), (std::vector<std::string>{"00:00", "0", "0", "4,2", "2,595"}));
    EXPECT_FALSE(h.table.isActive(1));
}

TEST(RecordingDuringARun, DuringARecoveryCountsThePeriodJustRunAndShowsTheNextSpeed)
{
    RunHarness h(SportEdition::Basket);
    h.table.setCell(Column::Name, 1, "Ana");
    h.choose(TestMode::EffortTest, 1, false);
    h.run.start();
    h.runUntil(200'000);  // period 1 ends near 192 s; its recovery lasts 30 s
    ASSERT_EQ(h.run.phase(), RunPhase::Recovery);
    h.press(1);
    // 36 stations of 8 m run; the speed is that of period 2.
    EXPECT_EQ(resultOf(h.table, 1), (std::vector<std::string>{"03:20", "1", "288", "4,8", "6,339"}));
}

TEST(RecordingDuringARun, FromPeriodFiveDroppingInPeriodSeven)
{
    RunHarness h(SportEdition::Basket);
    h.table.setCell(Column::Name, 6, "Ana");
    h.choose(TestMode::EffortTest, 5, false);
    h.run.start();
    h.runUntilTrue([&] { return h.run.phase() == RunPhase::EffortPeriod && h.run.currentPeriod() == 7; });
    h.press(6);
    // Two periods of this test, not the six periods up to period 7; the estimate counts the
    // four periods before the start too (1152 m + 576 m).
    EXPECT_EQ(h.table.cell(Column::PeriodsCompleted, 6), "2");
    EXPECT_EQ(h.table.cell(Column::Distance, 6), "576");
    EXPECT_EQ(h.table.cell(Column::MaxSpeed, 6), "7,8");
    EXPECT_EQ(h.table.cell(Column::Vo2Max, 6), "25,059");
}

class RecordingOrder : public SubjectsTableListener {
public:
    std::vector<int> rows;
    void cellChanged(SubjectColumn column, int row) override
    {
        if (column == SubjectColumn::Time) {
            rows.push_back(row);
        }
    }
    void rowActiveChanged(int) override {}
    void selectionChanged() override {}
};

TEST(RecordingDuringARun, EndOfTheTestRecordsEveryRunningSubjectInRowOrder)
{
    RunHarness h(SportEdition::Basket);
    for (int row : {9, 2, 5, 7}) {
        h.table.setCell(Column::Name, row, "Jugador " + std::to_string(row));
    }
    h.choose(TestMode::EffortTest, 1, false);
    h.run.start();
    h.runUntil(20'000);
    h.press(7);  // dropped out earlier: keeps its own result
    h.runUntil(60'000);
    RecordingOrder order;
    h.table.setListener(&order);
    h.run.stop();
    h.table.setListener(nullptr);

    EXPECT_EQ(order.rows, (std::vector<int>{2, 5, 9}));
    const std::vector<std::string> atTheEnd{"01:00", "0", "88", "4,2", "3,739"};
    for (int row : {2, 5, 9}) {
        EXPECT_EQ(resultOf(h.table, row), atTheEnd) << row;
        EXPECT_FALSE(h.table.isActive(row));
    }
    EXPECT_EQ(resultOf(h.table, 7), (std::vector<std::string>{"00:20", "0", "24", "4,2", "2,907"}));
    EXPECT_EQ(h.table.currentRow(), 9);
    EXPECT_EQ(h.table.rowState(1), SubjectRowState::Empty);
}

}  // namespace
}  // namespace korvel
