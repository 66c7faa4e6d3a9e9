/*
 * Checks each sport edition's profile: the fixed protocol fields, and every entry of its pace
 * table, which gives the milliseconds between station beeps for each effort period. It also checks
 * how PeriodTable reads its text entries and which km/h label speedLabel gives each period. The
 * per-edition cases are parameterised over one ProfileCase row per edition.
 */
#include "EditionProfile.h"
#include "SpeedLabels.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvel {
namespace {

// One row per edition: stations per lap, beeps per period, metres between stations, whether the
// direction alternates, titles, and the full pace table.
struct ProfileCase {
    SportEdition edition;
    int stations;
    int beeps;
    double metres;
    bool alternates;
    const char* title;
    const char* sport;
    std::vector<int> intervals;  // entry n is the station interval of effort period n
};

class EveryEdition : public testing::TestWithParam<ProfileCase> {};

TEST_P(EveryEdition, ProtocolFieldsAsTabulated)
{
    const ProfileCase& c = GetParam();
    const EditionProfile& p = profileFor(c.edition);
    EXPECT_EQ(p.edition, c.edition);
    EXPECT_EQ(p.stationsPerLap, c.stations);
    EXPECT_EQ(p.beepsPerPeriod, c.beeps);
    EXPECT_EQ(p.metresPerStation, c.metres);
    EXPECT_EQ(p.alternatesDirection, c.alternates);
    EXPECT_EQ(p.editionTitle, c.title);
    EXPECT_EQ(p.sportName, c.sport);
    // Every edition shares the 30 s recovery and the 3 min pre-test recovery.
    EXPECT_EQ(p.recoveryMs, 30000);
    EXPECT_EQ(p.preTestRecoveryMs, 180000);
}

TEST_P(EveryEdition, EveryEntryOfThePaceTable)
{
    const ProfileCase& c = GetParam();
    const PeriodTable& t = profileFor(c.edition).periodTable;
    // Tables differ in length: FutSal has 28 entries, Voley 25, and the others 30.
    const int entries = static_cast<int>(c.intervals.size());
    ASSERT_EQ(t.entryCount(), entries);
    // Periods count from 1: entry n is read with intervalFor(t, n) and listed at index n - 1.
    for (int n = 1; n <= entries; ++n) {
        EXPECT_EQ(intervalFor(t, n), c.intervals[static_cast<std::size_t>(n - 1)]) << "entry " << n;
    }
    // Period 0 and the period after the last entry have no interval.
    EXPECT_EQ(intervalFor(t, 0), std::nullopt);
    EXPECT_EQ(intervalFor(t, entries + 1), std::nullopt);
}

// Test names use the edition's integer value, since gtest parameter names may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Tables, EveryEdition,
    testing::Values(
        ProfileCase{SportEdition::Probst, 14, 28, 10.0, true, "Test de Probst", "Fútbol",
                    {8571, 7500, 6667, 6000, 5455, 5000, 4615, 4286, 4000, 3750, 3529, 3333, 3158, 3000, 2857,
                     2727, 2609, 2500, 2400, 2308, 2222, 2143, 2069, 2000, 1935, 1875, 1818, 1765, 1714, 1667}},
        ProfileCase{SportEdition::Futbol, 14, 28, 9.15, true, "KORVEL-Fútbol 2.0", "Fútbol",
                    {7843, 6863, 6100, 5490, 4991, 4575, 4223, 3921, 3660, 3431, 3229, 3050, 2889, 2745, 2614,
                     2495, 2387, 2287, 2196, 2112, 2033, 1961, 1893, 1830, 1771, 1716, 1664, 1615, 1569, 1525}},
        ProfileCase{SportEdition::Basket, 12, 36, 8.0, true, "KORVEL-Basket 2.0", "Baloncesto",
                    {5333, 4800, 4364, 4000, 3692, 3429, 3200, 3000, 2824, 2667, 2526, 2400, 2286, 2182, 2087,
                     2000, 1920, 1846, 1778, 1714, 1655, 1600, 1548, 1500, 1455, 1412, 1371, 1333, 1297, 1263}},
        ProfileCase{SportEdition::FutSal, 14, 28, 7.43, true, "KORVEL-FutSal", "Fútbol-Sala",
                    {6857, 6000, 5333, 4800, 4364, 4000, 3692, 3429, 3200, 3000, 2824, 2667, 2526, 2400,
                     2286, 2182, 2087, 2000, 1920, 1846, 1778, 1714, 1655, 1600, 1548, 1500, 1455, 1412}},
        ProfileCase{SportEdition::Voley, 12, 36, 4.91, false, "KORVEL-Voley", "Voleibol",
                    {4214, 3687, 3227, 2950, 2681, 2458, 2269, 2107, 1966, 1844, 1735, 1639, 1552,
                     1475, 1405, 1341, 1282, 1230, 1179, 1134, 1092, 1053, 1017, 983, 951}}),
    [](const testing::TestParamInfo<ProfileCase>& info) { return std::to_string(static_cast<int>(info.param.edition)); });

// Each interval is shorter than the one before, so the pace rises every period.
TEST(EditionProfile, EveryTableDecreasesStrictly)
{
    for (SportEdition e : {SportEdition::Probst, SportEdition::Futbol, SportEdition::Basket, SportEdition::FutSal,
                           SportEdition::Voley}) {
        const PeriodTable& t = profileFor(e).periodTable;
        for (int n = 2; n <= t.entryCount(); ++n) {
            // n stays within 2..entryCount, so both lookups have a value to dereference.
            EXPECT_LT(*intervalFor(t, n), *intervalFor(t, n - 1)) << "edition " << static_cast<int>(e) << " entry " << n;
        }
    }
}

TEST(PeriodTable, EntriesThatAreNotWholePositiveNumbersReadAsEmpty)
{
    // Rejected entries keep their place: the table still has 10 entries, so "1" is entry 10 and
    // entry 11 is past the end.
    const PeriodTable t({"4000", " 3500 ", "", "abc", "12a", "0", "-5", "3.5", "99999999999", "1"});
    EXPECT_EQ(intervalFor(t, 0), std::nullopt);
    EXPECT_EQ(intervalFor(t, 1), 4000);
    // Spaces around the digits are accepted, as " 3500 " shows.
    EXPECT_EQ(intervalFor(t, 2), 3500);
    for (int n = 3; n <= 9; ++n) {
        // Entries 3 to 9 are rejected: empty text, letters, trailing letters, zero, a negative
        // value, a fraction and a value too large.
        EXPECT_EQ(intervalFor(t, n), std::nullopt) << "entry " << n;
    }
    EXPECT_EQ(intervalFor(t, 10), 1);
    EXPECT_EQ(intervalFor(t, 11), std::nullopt);
}

TEST(SpeedLabels, TextPerPeriod)
{
    // Labels rise 0,6 km/h per period from 4,2 and use a decimal comma: period 11 is 4,2 + 10 ×
    // 0,6 = 10,2.
    const std::pair<int, const char*> cases[] = {
        {1, "4,2"}, {2, "4,8"}, {11, "10,2"}, {26, "19,2"}, {27, "19,8"}, {28, "20,4"}, {29, "21,0"}, {30, "21,6"},
    };
    for (const auto& [period, text] : cases) {
        EXPECT_EQ(speedLabel(period), text) << "period " << period;
    }
    // Labels exist only for periods 1 to 30.
    EXPECT_EQ(speedLabel(0), std::nullopt);
    EXPECT_EQ(speedLabel(31), std::nullopt);
    EXPECT_EQ(speedLabel(-1), std::nullopt);
}

}  // namespace
}  // namespace korvel
