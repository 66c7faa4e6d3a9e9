/*
 * Tests hallBoard, which builds the hall display's texts from a TestRun and a SubjectsTable:
 * phase, period, speed, lap and station, the recovery countdown, who is still running, and the
 * results of those who stopped. The fixture drives a basketball run through a fake clock and
 * configuration from FakeRunPorts.
 */
#include "HallBoard.h"

#include "EditionProfile.h"
#include "SubjectsTable.h"
#include "TestRun.h"
#include "support/FakeRunPorts.h"

#include <gtest/gtest.h>

namespace korvel {
namespace {

using testing::FakeRunPorts;

// Basketball from period 1: 36 beeps of 5333 ms, then a 30 s recovery. Ana and Luis named,
// the third row left empty.
class HallBoardTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so run exists before the table reads run.profile().
    HallBoardTest() : run(profileFor(SportEdition::Basket), fakes.ports()), table(SubjectsTable::forEdition(run.profile()))
    {
        table.setCell(SubjectColumn::Name, 1, "Ana");
        table.setCell(SubjectColumn::Name, 2, "Luis");
    }

    void start()
    {
        // The clock and its origin both start at 1000 ms, so elapsed time starts at zero when
        // start() runs.
        fakes.clocks.now = 1000;
        fakes.clocks.origin = 1000;
        fakes.configuration.period = 1;
        run.newTest();
        run.start();
        // Only rows with a name become active, so the empty third row never counts as running.
        table.activateNamedRows();
    }
    // ms is an absolute time on the same scale as the 1000 set in start().
    void runTo(std::uint32_t ms) { fakes.runUntil(run, ms, 1); }
    HallBoard board() const { return hallBoard(run, table); }

    FakeRunPorts fakes;
    TestRun run;
    SubjectsTable table;
};

TEST_F(HallBoardTest, BeforeTheStartNothingRunsAndNoOneIsListed)
{
    HallBoard b = board();
    EXPECT_EQ(b.phase, "");
    EXPECT_EQ(b.period, "") << "no period chosen yet";
    EXPECT_EQ(b.time, "00:00");
    run.previewPeriod(6);
    b = board();
    EXPECT_EQ(b.period, "Periodo 6");
    // Period 6 is 4,2 + 5 × 0,6 = 7,2 km/h.
    EXPECT_EQ(b.speed, "7,2 km/h");
    EXPECT_EQ(b.countdown, std::nullopt);
    EXPECT_TRUE(b.running.empty());
    EXPECT_TRUE(b.results.empty());
}

TEST_F(HallBoardTest, AnEffortPeriodShowsItsPaceAndWhoRuns)
{
    start();
    // Two full 5333 ms intervals plus 1 ms after the start puts the run at station 2 of lap 1.
    runTo(1000 + 2 * 5333 + 1);
    const HallBoard b = board();
    EXPECT_EQ(b.phase, "ESFUERZO");
    EXPECT_EQ(b.period, "Periodo 1");
    EXPECT_EQ(b.speed, "4,2 km/h");
    EXPECT_EQ(b.lap, "Vuelta 1");
    EXPECT_EQ(b.station, "Estación 2");
    EXPECT_EQ(b.running, (std::vector<std::string>{"Ana", "Luis"}));
}

TEST_F(HallBoardTest, ARecoveryCountsDownToTheStartBeepTurningToThreeWithTheWarning)
{
    start();
    // 36 × 5333 = 191988 ms of effort, so the recovery begins at 192988.
    const std::uint32_t began = 1000 + 36 * 5333;
    struct Moment {
        std::uint32_t afterMs;
        int countdown;
    };
    // The countdown is the seconds left, rounded up: 1 ms in leaves 29999 ms, shown as 30; 1000 ms
    // in leaves 29000, shown as 29; 27000 ms in leaves 3000, shown as 3.
    for (const Moment m : {Moment{1, 30}, Moment{999, 30}, Moment{1000, 29}, Moment{26999, 4}, Moment{27000, 3},
                           Moment{29999, 1}, Moment{30000, 0}}) {
        runTo(began + m.afterMs);
        const HallBoard b = board();
        EXPECT_EQ(b.phase, "RECUPERACIÓN") << m.afterMs;
        EXPECT_EQ(b.countdown, m.countdown) << m.afterMs;
        EXPECT_EQ(b.period, "Periodo 2") << "the period to come";
        EXPECT_EQ(b.speed, "4,8 km/h");
        EXPECT_EQ(b.lap, "");
    }
    // One millisecond after the 30 s recovery, period 2's effort has begun and the countdown is
    // gone.
    runTo(began + 30001);
    EXPECT_EQ(board().phase, "ESFUERZO");
    EXPECT_EQ(board().countdown, std::nullopt);
}

TEST_F(HallBoardTest, AStoppedPlayerMovesToTheResultsAndTheEndListsNoOneRunning)
{
    start();
    runTo(200000);
    // Filling Luis's result cells and making his row inactive moves him from the running list to
    // the results.
    table.setCell(SubjectColumn::Time, 2, "03:12");
    table.setCell(SubjectColumn::PeriodsCompleted, 2, "1");
    table.setCell(SubjectColumn::MaxSpeed, 2, "4,8");
    table.setActive(2, false);
    HallBoard b = board();
    EXPECT_EQ(b.running, std::vector<std::string>{"Ana"});
    // HallResult holds name, periods completed, top speed and time, in that order.
    EXPECT_EQ(b.results, (std::vector<HallResult>{{"Luis", "1", "4,8", "03:12"}}));
    // After stop() nobody is listed as running, but the results stay.
    run.stop();
    b = board();
    EXPECT_EQ(b.phase, "FIN DE LA PRUEBA");
    EXPECT_TRUE(b.running.empty());
    EXPECT_EQ(b.results.size(), 1u);
}

}  // namespace
}  // namespace korvel
