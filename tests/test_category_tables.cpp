/*
 * Checks two lookups against literal tables, one row per edition and sex: the period proposed to
 * start each category, and the category a given period falls into. In every row listed, the
 * proposed period is the first period of that category's range, so the two tables must change
 * together. For example, Probst male proposes 8 for junior, and its cadet range ends at 7.
 */
#include "CategoryTables.h"

#include <gtest/gtest.h>

namespace korvel {
namespace {

struct ProposalCase {
    SportEdition edition;
    Sex sex;
    // Ordered as the test below reads them; cadet proposes period 1 in every row.
    std::array<int, 3> periods;  // cadet, junior, senior
};

class ProposedPeriod : public testing::TestWithParam<ProposalCase> {};

TEST_P(ProposedPeriod, MatchesTheCategoryTable)
{
    const ProposalCase& c = GetParam();
    EXPECT_EQ(initialPeriodFor(c.edition, c.sex, Category::Cadet), c.periods[0]);
    EXPECT_EQ(initialPeriodFor(c.edition, c.sex, Category::Junior), c.periods[1]);
    EXPECT_EQ(initialPeriodFor(c.edition, c.sex, Category::Senior), c.periods[2]);
}

// Ten rows, one for each edition and sex pair. No name generator is given, so a failing row is
// reported by its index in this list.
INSTANTIATE_TEST_SUITE_P(EveryEditionAndSex, ProposedPeriod,
                         testing::Values(ProposalCase{SportEdition::Probst, Sex::Male, {1, 8, 12}},
                                         ProposalCase{SportEdition::Probst, Sex::Female, {1, 6, 10}},
                                         ProposalCase{SportEdition::Futbol, Sex::Male, {1, 6, 9}},
                                         ProposalCase{SportEdition::Futbol, Sex::Female, {1, 5, 7}},
                                         ProposalCase{SportEdition::Basket, Sex::Male, {1, 4, 6}},
                                         ProposalCase{SportEdition::Basket, Sex::Female, {1, 4, 5}},
                                         ProposalCase{SportEdition::FutSal, Sex::Male, {1, 3, 6}},
                                         ProposalCase{SportEdition::FutSal, Sex::Female, {1, 3, 5}},
                                         ProposalCase{SportEdition::Voley, Sex::Male, {1, 3, 6}},
                                         ProposalCase{SportEdition::Voley, Sex::Female, {1, 3, 5}}));

struct RangeCase {
    SportEdition edition;
    Sex sex;
    // The last period of each category. A category starts one after the previous one ends, so
    // these three numbers describe the whole table.
    int lastCadet;
    int lastJunior;
    int lastSenior;
};

class CategoryOfPeriod : public testing::TestWithParam<RangeCase> {};

// Each range is checked at both of its ends, and the periods just outside all of them.
TEST_P(CategoryOfPeriod, RangesMeetWithoutGaps)
{
    const RangeCase& c = GetParam();
    const auto categoryOf = [&](int period) { return categoryForPeriod(c.edition, c.sex, period); };
    // Period 0 lies below cadet and lastSenior + 1 lies above senior, so both must give no
    // category. For example, FutSal's ranges end at 20 and Probst's at 30, so 21 and 31
    // respectively fall outside.
    EXPECT_EQ(categoryOf(0), std::nullopt);
    EXPECT_EQ(categoryOf(1), Category::Cadet);
    EXPECT_EQ(categoryOf(c.lastCadet), Category::Cadet);
    EXPECT_EQ(categoryOf(c.lastCadet + 1), Category::Junior);
    EXPECT_EQ(categoryOf(c.lastJunior), Category::Junior);
    EXPECT_EQ(categoryOf(c.lastJunior + 1), Category::Senior);
    EXPECT_EQ(categoryOf(c.lastSenior), Category::Senior);
    EXPECT_EQ(categoryOf(c.lastSenior + 1), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(EveryEditionAndSex, CategoryOfPeriod,
                         testing::Values(RangeCase{SportEdition::Probst, Sex::Male, 7, 11, 30},
                                         RangeCase{SportEdition::Probst, Sex::Female, 5, 9, 30},
                                         RangeCase{SportEdition::Futbol, Sex::Male, 5, 8, 30},
                                         RangeCase{SportEdition::Futbol, Sex::Female, 4, 6, 30},
                                         RangeCase{SportEdition::Basket, Sex::Male, 3, 5, 30},
                                         RangeCase{SportEdition::Basket, Sex::Female, 3, 4, 30},
                                         RangeCase{SportEdition::FutSal, Sex::Male, 2, 5, 20},
                                         RangeCase{SportEdition::FutSal, Sex::Female, 2, 4, 20},
                                         RangeCase{SportEdition::Voley, Sex::Male, 2, 5, 20},
                                         RangeCase{SportEdition::Voley, Sex::Female, 2, 4, 20}));

}  // namespace
}  // namespace korvel
