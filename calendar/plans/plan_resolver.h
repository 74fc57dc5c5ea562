#pragma once

#include "plans/plan_model.h"

#include <cstddef>
#include <vector>

// Turns a plan's rules into who has the child, as sorted intervals covering the asked span.
//
// Precedence: layers lowest first (regular < summer < holidays < one-time < birthday), and within a layer
// the later rule in the plan. A higher layer takes its own time, except that a holiday period of one parent
// drops, whole, every regular period of the other parent it overlaps (no make-up time). Time no rule gives
// is the custodial parent's.
namespace hs::plans {

// No rule: the custodial parent's time by default.
inline constexpr int kNoRule = -1;

// One rule's period before precedence: [start, end).
struct RulePeriod
{
    Minute start = 0;
    Minute end = 0;
    Side side = Side::NonCustodial;
    int rule = kNoRule; // index into Plan::rules
    bool operator==(const RulePeriod&) const = default;
};

// A stretch of time with one parent: [start, end).
struct Segment
{
    Minute start = 0;
    Minute end = 0;
    Side side = Side::Custodial;
    int rule = kNoRule; // the rule that gave the time, kNoRule for the custodial default
    bool operator==(const Segment&) const = default;
};

// Where two rules wanting different parents met: `winner` kept [start, end) and `loser` lost it. `dropped`:
// the loser's whole period [start, end) went because a holiday of the other parent overlapped it.
struct Collision
{
    Minute start = 0;
    Minute end = 0;
    int winner = kNoRule;
    int loser = kNoRule;
    bool dropped = false;
    bool operator==(const Collision&) const = default;
};

struct Resolution
{
    Minute from = 0;
    Minute to = 0;
    std::vector<Segment> segments;     // sorted, touching, covering [from, to); neighbours differ
    std::vector<Collision> collisions; // sorted by start

    // The segment holding the minute, nullptr outside [from, to).
    const Segment* SegmentAt(Minute minute) const;
    Side SideAt(Minute minute) const; // Custodial outside [from, to)
    // The collisions overlapping [start, end): the preview's "which rule won" for a day.
    std::vector<Collision> CollisionsIn(Minute start, Minute end) const;
};

// The rule's periods that begin before `to` and end after `from`, with its parent resolved (Parent::Other
// is not resolved here: such periods come with side NonCustodial and are settled by ResolvePlan). None when
// the rule is not in force under the plan's parameters.
std::vector<RulePeriod> ExpandRule(const Plan& plan, int ruleIndex, Minute from, Minute to);

// Who has the child over [from, to).
Resolution ResolvePlan(const Plan& plan, Minute from, Minute to);
// Over the days first..last, with the rules expanded far enough around them that periods crossing the edges
// are whole (a stay begun before the first day).
Resolution ResolvePlan(const Plan& plan, Date first, Date last);

// The non-custodial parent's time: touching periods merged, each with the segments it is made of.
struct Visit
{
    Minute start = 0;
    Minute end = 0;
    std::vector<Segment> parts;
};
std::vector<Visit> NonCustodialVisits(const Resolution& resolution);

} // namespace hs::plans
