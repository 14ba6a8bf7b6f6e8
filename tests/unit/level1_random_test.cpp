// Level 1 in random play (tests/unit/random_play.h): pointer moves too, since a dragged tool goes
// along. Level 1 keeps its bar its own way, so it checks the bar and the covered children itself.
#include <map>
#include <set>
#include <sstream>

#include "levels/level1/level1.h"
#include "tests/unit/random_play.h"

namespace {

using plat::Clip;

// What must hold after every event: taken slots form one run from slot 1, each holds a different
// item that knows its slot; an item shown in the bar's view is held by a taken slot, or lies on a
// slot from 8 on that the storing left marked empty; and no two shown items share a place.
std::string barFault(const level1::level1& l) {
    const int items = l.levelParams().itemCount;
    std::ostringstream why;
    std::set<int> held;
    bool gap = false;
    for (int k = 1; k <= 30; ++k) {
        auto s = l.slot(k);
        if (!s) return "no slot pos" + std::to_string(k);
        if (s->num("free") != 1) {
            gap = true;
            continue;
        }
        int id = static_cast<int>(s->num("objId"));
        if (gap) why << "slot " << k << " taken behind a gap; ";
        if (id < 1 || id > items) {
            why << "slot " << k << " taken without an item; ";
            continue;
        }
        if (!held.insert(id).second) why << "item " << id << " held twice; ";
        if (static_cast<int>(l.item(id)->num("refid")) != k) why << "item " << id << " does not know slot " << k << "; ";
    }
    plat::Rect view{0, 0, 1066, 600};
    std::map<std::pair<int, int>, int> places;
    for (int n = 1; n <= items; ++n) {
        auto it = l.item(n);
        if (!it->shown() || !it->bounds().overlaps(view)) continue;
        int at = static_cast<int>(it->num("refid"));
        bool overflow = at >= 8 && l.slot(at) && static_cast<int>(l.slot(at)->num("objId")) == n;
        if (!held.count(n) && !overflow) why << "item " << n << " shows unheld; ";
        auto place = std::make_pair(static_cast<int>(it->x), static_cast<int>(it->y));
        if (auto [p, fresh] = places.emplace(place, n); !fresh) why << "items " << p->second << " and " << n << " share a place; ";
    }
    return why.str();
}

// An armed child that a press at its centre does not reach, unless what takes the press is meant to
// keep it away: the input blocker, the panel blocker, a close-up panel, a disabled page button's
// cover, the completion banner, or a copy of an item (the dragged tools hang over the scene).
std::string coveredFault(level1::level1& l, plat::Stage& stage) {
    std::vector<Clip*> armed;
    randomplay::collectPressable(&l, armed);
    std::string why;
    plat::Rect view{0, 0, stage.width, stage.height};
    for (Clip* c : armed) {
        plat::Point p = c->bounds().centre();
        if (!view.contains(p)) continue;
        Clip* hit = stage.hitTest(p);
        if (hit == c || c->isAncestorOf(hit)) continue;
        if (!l.isAncestorOf(hit)) continue;
        bool meant = false;
        for (const char* keeper : {"stop_mc", "hom_panel_mc", "panel1", "panel2", "panel3", "panel4", "next_hit", "prev_hit",
                                   "levelCompleted"}) {
            Clip* k = l.child(keeper).get();
            if (k && (k == hit || k->isAncestorOf(hit))) meant = true;
        }
        for (Clip* h = hit; h && h != &l; h = h->parent())
            if (h->symbolName().rfind("lobj", 0) == 0) meant = true;
        if (!meant) why += (c->name().empty() ? c->symbolName() : c->name()) + " lies under " +
                           (hit->name().empty() ? hit->symbolName() : hit->name()) + "; ";
    }
    return why;
}

class Level1Random : public ::testing::TestWithParam<uint64_t> {};

TEST_P(Level1Random, TenMinutesOfPressesKeepTheLevelWhole) {
    randomplay::Options o;
    o.level = 1;
    o.bar = "inv_mc";
    o.nextPage = "inextbtn";
    o.prevPage = "prevbtn";
    o.faultTrace = "level1: ";
    o.tapChance = 0.3;
    o.pointerChance = 0.15;
    o.ownChecks = [](Clip& level, plat::Stage& stage) {
        auto& l = dynamic_cast<level1::level1&>(level);
        return barFault(l) + coveredFault(l, stage);
    };
    randomplay::play(GetParam(), o);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Level1Random, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));

}  // namespace
