/*
 * GoogleTest cases for the preferences logic. They check the duration spinners' wrap and maximum
 * rules, then CommitPreferences. CommitPreferences copies a PreferencesDraft, made from
 * CalendarState by DraftFromState, into state.Prefs, asking any questions through a
 * ScriptedPrompter. The commit tests cover the defaults, the cutting of long values and trimming
 * of titles, and the order in which notices and errors are raised. Each refusal must leave the
 * state as it was.
 */
#include "prefs/preferences.h"

#include <gtest/gtest.h>

namespace {

using hs::BtnNo;
using hs::BtnYes;
using hs::DurationKind;
using hs::DurationValue;

TEST(DurationSpin, FollowsTheWrapAndMaximumRules)
{
    struct Case
    {
        const char* name;
        int max;
        DurationValue from;
        bool hours;
        bool up;
        DurationValue to;
    };
    // Worked cases: with a maximum of 12, hours up from 11:30 does nothing because 12:30 would
    // pass it, while 12:00 wraps to 00:00. With a maximum of 24, hours down from 00:00 wraps to
    // 24:00, but from 00:15 it does nothing since 24:15 is too long. Minutes wrap inside the hour
    // without carrying, so 03:59 up gives 03:00.
    const std::vector<Case> cases = {
        {"sleep hours up from 11:30 do nothing", 12, {11, 30}, true, true, {11, 30}},
        {"sleep hours up from 11:00", 12, {11, 0}, true, true, {12, 0}},
        {"sleep hours up from 12:00 wrap", 12, {12, 0}, true, true, {0, 0}},
        {"minutes stay while hours are at the maximum", 12, {12, 0}, false, true, {12, 0}},
        {"minutes down stay at the maximum", 12, {12, 0}, false, false, {12, 0}},
        {"overnight hours down from 00:00 wrap", 24, {0, 0}, true, false, {24, 0}},
        {"overnight hours down from 00:15 do nothing", 24, {0, 15}, true, false, {0, 15}},
        {"hours down", 16, {5, 10}, true, false, {4, 10}},
        {"minutes up wrap", 16, {3, 59}, false, true, {3, 0}},
        {"minutes down wrap", 16, {3, 0}, false, false, {3, 59}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DurationValue v = c.from;
        if (c.hours)
            hs::SpinHours(v, c.max, c.up);
        else
            hs::SpinMinutes(v, c.max, c.up);
        EXPECT_EQ(v, c.to);
    }
    // Both fields are zero-padded to two digits.
    EXPECT_EQ((DurationValue{7, 5}).Text(), "07:05");
}

class CommitTest : public testing::Test
{
protected:
    hs::CalendarState state;
    hs::ScriptedPrompter prompter;
    // Declared after state so that DraftFromState reads an already-built state.
    hs::PreferencesDraft draft = hs::DraftFromState(state);

    void SetDurations(DurationValue overnight, DurationValue sleep, DurationValue visit, DurationValue nap)
    {
        draft.Duration(DurationKind::Overnight) = overnight;
        draft.Duration(DurationKind::Sleep) = sleep;
        draft.Duration(DurationKind::DayVisit) = visit;
        draft.Duration(DurationKind::Nap) = nap;
    }
};

TEST_F(CommitTest, DefaultsAreKeptAndTheFileIsMarkedChanged)
{
    EXPECT_EQ(draft.CustodialName, "Custodial");
    EXPECT_EQ(draft.NonCustodialName, "Non-Custodial");
    EXPECT_EQ(draft.OverNiteStrtTime, "<None>");
    // An untouched draft is accepted without a question and still marks the file changed.
    const auto out = hs::CommitPreferences(draft, state, prompter);
    EXPECT_TRUE(out.Accepted);
    EXPECT_TRUE(prompter.records.empty());
    EXPECT_TRUE(state.FileChanged);
    EXPECT_EQ(state.Prefs.OVERNITEHOURS, "24:00");
    EXPECT_EQ(state.Prefs.NAPTIME, "00:00");
    EXPECT_EQ(state.Prefs.BACKGRNDCOL, hs::kDefaultBackgroundColour);
}

TEST_F(CommitTest, ValuesAreCutAndTitlesLoseLeadingBlanks)
{
    // Author has 45 characters and is cut to 40.
    draft.Author = std::string(45, 'a');
    draft.CustodialName = "   Mom";
    // Leading blanks are removed before the cut: trimming first leaves 60 D's, cut to 50. Cutting
    // first would leave only 48 D's.
    draft.NonCustodialName = "  " + std::string(60, 'D');
    draft.Duration(DurationKind::DayVisit) = {9, 30};
    draft.OverNiteStrtTime = "07:00PM";
    ASSERT_TRUE(hs::CommitPreferences(draft, state, prompter).Accepted);
    EXPECT_EQ(state.Prefs.AUTHOR, std::string(40, 'a'));
    EXPECT_EQ(state.Prefs.CUSTODIALNAME, "Mom");
    EXPECT_EQ(state.Prefs.NONCUSTODIALNAME, std::string(50, 'D'));
    EXPECT_EQ(state.Prefs.DAYVISITHOURS, "09:30");
    // 09:30 is also kept as minutes: 9 * 60 + 30 = 570.
    EXPECT_EQ(state.Prefs.DayVisitMinutes, 570);
    EXPECT_EQ(state.OverNiteStrtTime, "07:00PM");
}

TEST_F(CommitTest, ChecksComeInTheirOrderAndRefusalsChangeNothing)
{
    struct Case
    {
        const char* name;
        std::string custodial;
        std::string nonCustodial;
        std::array<DurationValue, 4> durations; // overnight, sleep, visit, nap
        std::vector<hs::PromptButton> answers;
        bool accepted;
        std::vector<std::string> messages;
        hs::OkFocus focus;
    };
    const std::string lt12 = "Notice:  Assumed Overnight Stay Time is less than 12 hours.\n\rContinue with this value?";
    const std::string leSleep = "Error: Assumed Overnight Stay Time is less than or equal to\n\rAssumed Overnight Sleep "
                                "Time.  This error MUST be corrected!";
    const std::string lt2 = "Notice:  Assumed Day Visit Time is less than 2 Hours\n\rContinue with this value?";
    const std::string leNap = "Error:  Assumed Day Visit Time is less than or equal to\n\rAssumed Day Visit Nap Time.  "
                              "This error MUST be corrected!";
    const std::string noNonCust = "Error!  A non-custodial parent name is a required entry.\n\rPlease try again.";
    const DurationValue d24{24, 0}, d8{8, 0}, d12{12, 0}, d0{0, 0};
    // Overnight 10:00 is under 12 hours, so only the notice is raised and Yes accepts it. An 08:00
    // stay equal to 08:00 sleep raises the notice, then the error. A 01:30 visit is refused at its
    // notice by No.
    const std::vector<Case> cases = {
        {"overnight 10:00 with Yes", "C", "N", {{{10, 0}, d8, d12, d0}}, {BtnYes}, true, {lt12}, hs::OkFocus::None},
        {"overnight equal to sleep", "C", "N", {{d8, d8, d12, d0}}, {BtnYes}, false, {lt12, leSleep},
         hs::OkFocus::OvernightHours},
        {"day visit 01:30 answered No", "C", "N", {{d24, d8, {1, 30}, d0}}, {BtnNo}, false, {lt2},
         hs::OkFocus::DayVisitHours},
        {"day visit not longer than the nap", "C", "N", {{d24, d8, {3, 0}, {3, 0}}}, {}, false, {leNap},
         hs::OkFocus::DayVisitHours},
        {"blank custodial title", "   ", "N", {{d24, d8, d12, d0}}, {}, false, {std::string(hs::kCustodialRequiredMessage)},
         hs::OkFocus::CustodialName},
        // The 12-hour question comes even after a refused title; later checks do not.
        {"blank non-custodial title and a short stay", "C", "  ", {{d8, d8, d12, d0}}, {BtnYes}, false,
         {noNonCust, lt12}, hs::OkFocus::NonCustodialName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh state and prompter, so answers and messages never carry over
        // between cases.
        hs::CalendarState s;
        hs::ScriptedPrompter p;
        for (auto a : c.answers)
            p.QueueAnswer(a);
        hs::PreferencesDraft d = hs::DraftFromState(s);
        d.CustodialName = c.custodial;
        d.NonCustodialName = c.nonCustodial;
        d.Durations = c.durations;
        d.Author = "changed";
        const auto out = hs::CommitPreferences(d, s, p);
        EXPECT_EQ(out.Accepted, c.accepted);
        EXPECT_EQ(p.Texts(), c.messages);
        EXPECT_EQ(out.Focus, c.focus);
        EXPECT_EQ(s.FileChanged, c.accepted);
        // A refused commit writes no field, so the changed Author must not appear and FileChanged
        // stays false.
        EXPECT_EQ(s.Prefs.AUTHOR, c.accepted ? "changed" : "");
    }
}

} // namespace
