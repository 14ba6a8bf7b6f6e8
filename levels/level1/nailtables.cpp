// The two nail-pull tables: the dragged nail puller pulls the current nail when it overlaps that
// nail's target; once the nails are out the boards give the planks (item 12).
#include <string>

#include "engine/level.h"
#include "levels/level1/clipkit.h"
#include "nature/names.h"

namespace level1 {

namespace {

// The 12 nails of the first table and the 6 of the second; a nail added to or taken from either
// row must change this sum too.
constexpr int kAllNails = 18;

// Each row's boardsFrame is twice its nail count plus one: 12 nails end at 25, 6 nails at 13. The
// second table's targets carry on the numbering, nhit13 to nhit18. The order matters, since
// obj11hitfuns picks the tables by index.
std::vector<NailTableRow> makeTables() {
    NailTableRow first{.symbol = "l_495", .scene = "page12", .clip = "p12_table", .boardsFrame = 25, .doneFrame = 26,
                        .savedFrame = "table1frame"};
    for (int k = 1; k <= 12; ++k) first.nails.push_back({.target = "nhit" + std::to_string(k), .onLevel = k == 1, .ad = k == 3 || k == 5});
    NailTableRow second{.symbol = "oiuooooyoocopy_541", .scene = "page13", .clip = "p13_table", .boardsFrame = 13,
                         .doneFrame = 14, .savedFrame = "table2frame"};
    for (int k = 1; k <= 6; ++k)
        second.nails.push_back(
            {.target = "nhit" + std::to_string(k == 1 ? 13 : 12 + k), .onLevel = k == 1, .ad = k == 1 || k == 6});
    return {first, second};
}

bool isFirst(const NailTableRow& t) { return t.scene == "page12"; }

void showTool(level1& l, bool on) {
    if (auto d = l.dumobj()) d->visible = on;
}

// One class plays both tables from their rows. Odd frames below boardsFrame wait for a pull, even
// ones show the nail coming out and pass on by themselves; then come the boards frame and the done
// frame.
class NailTable : public RowClip<NailTableRow> {
public:
    using RowClip::RowClip;

private:
    void onFrame(level1& l, int frame) override {
        const int boards = row_.boardsFrame, done = row_.doneFrame;
        // where the table stands again after a visit left unfinished: the nail it waits for
        if (frame > 1 && frame < boards) l.setNum(row_.savedFrame, frame % 2 == 0 ? frame + 1 : frame);
        else if (frame == boards) l.setNum(row_.savedFrame, frame);
        // The first nail's target lies on the level, not in the table, so there is nothing to wire
        // here.
        if (frame == 1) return;
        if (frame < boards && frame % 2 == 0) {
            l.showBack(false);
            showTool(l, false);
            later(100, [this, frame] { gotoAndStop(frame + 1); });
        } else if (frame < boards) {
            l.setFlag("hitvar7", true);
            l.showBack(false);
            showTool(l, true);
            // The current nail's target is wired as its frame comes up: frame 5 gives index 2, the
            // third nail.
            if (auto t = child(row_.nails[(frame + 1) / 2 - 1].target))
                l.wirePress(t, "obj11hitfuns", &level1::obj11hitfuns, true);
            // Lets a press on this frame reach the pull even if hitvar7 has been cleared; that
            // press clears the flag again.
            if (frame == 3 && isFirst(row_)) l.setFlag("frmvar3", true);
        } else if (frame == boards) {
            l.setFlag(isFirst(row_) ? "var12" : "var13", true);
            if (auto it = l.item(9)) it->alpha = 1;
            l.showBack(false);
            if (l.lastItem() == 9) showTool(l, false);
            int count = isFirst(row_) ? 6 : 3;
            for (int k = 1; k <= count; ++k) {
                auto b = child("board" + std::to_string(k));
                if (!b) continue;
                b->buttonMode = true;
                if (isFirst(row_)) {
                    b->on(plat::Ev::Press, this, "obj12storefun", [this](plat::Event& e) { obj12storefun(e); });
                } else {
                    l.wirePress(b, "obj12storefun1", &level1::obj12storefun1, true);
                    // Once the second table is done its boards give nothing more, so the handler
                    // just wired comes off again.
                    if (l.flag("var7")) b->off(plat::Ev::Press, &l, "obj12storefun1");
                }
            }
        } else if (frame == done) {
            l.setFlag(isFirst(row_) ? "btable1var" : "var7", true);
            l.showBack(true);
            if (!isFirst(row_)) {
                // Tested on arrival at the done frame, so the box goes here only if its three
                // items were taken before.
                if (boxEmptied()(l))
                    if (auto b = l.child("bg2_box1")) b->visible = false;
                if (auto box = child("ibox")) {
                    if (l.flag("bboxopn") && !l.flag("box_clos")) box->gotoAndStop(2);
                    if (l.flag("box_clos") && !l.flag("bboxopn")) box->gotoAndStop(3);
                }
            }
            if (l.lastItem() == 9) showTool(l, false);
        }
    }

    void obj12storefun(plat::Event& e) {
        auto* l = level();
        auto* b = e.currentTarget;
        if (!l || !b) return;
        b->visible = false;
        int n = nature::trailingNumber(b->name());
        if (n == 1 || n == 3 || currentLabel() == "page12") {
            if (auto c = child("type_mc1")) c->visible = false;
            if (auto c = child("itype_mc")) c->visible = true;
        }
        if (n == 3) {
            if (auto c = child("iclass_mc")) c->visible = true;
            if (auto c = child("class1_mc")) c->visible = false;
        }
        auto copy = l->newCopy(12);
        l->setNum("count2", l->num("count2") + 1);
        l->setNum("cnxt1", l->num("cnxt1") + 1);
        l->storetakeinv(copy, 12);
        // cnxt1 counts this table's planks alone, while count2 also counts those of the second.
        // The sixth plank moves to the first row's doneFrame.
        if (static_cast<int>(l->num("cnxt1")) == 6) gotoAndStop(26);
    }
};

}  // namespace

Cond boxEmptied() { return engine::allOf({"s8", "s9", "s15"}); }

Cond tablesDone() { return engine::allOf({"btable1var", "var7"}); }

const std::vector<NailTableRow>& nailTables() { return madeOnce<makeTables>(); }

// An unfinished table stands again where it was left, so that its nails are pulled once each.
void level1::restoreTable(const NailTableRow& t) {
    // 0 means that no nail was pulled. Saved frames are odd, so a table never resumes in the
    // middle of a pull.
    int at = static_cast<int>(num(t.savedFrame));
    if (at <= 1) return;
    if (auto c = child(t.clip)) c->gotoAndStop(at);
}

void level1::obj11hitfuns(plat::Event&) {
    disarmObjvar();
    auto tool = dumobj();
    if (!tool) return;
    // Compared with the count after the pull, so that the puller leaves the bar only on the press
    // that brings count1 to 18, not on later ones.
    const int before = static_cast<int>(num("count1"));
    std::string scene = currentLabel();
    auto pull = [&](const NailTableRow& t) {
        auto table = child(t.clip);
        if (!table) return;
        int frame = table->currentFrame();
        if (frame == 1 && isFirst(t)) tool->visible = true;
        if (frame == 3 && isFirst(t)) setFlag("frmvar3", false);
        // On an even frame the last pull is still playing, and from the boards frame on no nail is
        // left. This also keeps the index below within the row.
        if (frame % 2 == 0 || frame >= t.boardsFrame) return;
        const Nail& nail = t.nails[(frame + 1) / 2 - 1];
        auto target = nail.onLevel ? child(nail.target) : table->child(nail.target);
        // The press alone is not enough: the dragged tool must overlap the target of the current
        // nail.
        if (!target || !target->hitTestObject(*tool)) return;
        setNum("count1", num("count1") + 1);
        table->gotoAndStop(frame + 1);
        if (nail.ad) host()->interAdFun();
    };
    if (scene == "page12") {
        if (flag("hitvar7") && lastItem() == 9) tool->visible = true;
        if (flag("hitvar7") || flag("frmvar3")) pull(nailTables()[0]);
    } else if (scene == "page13" && flag("hitvar7")) {
        pull(nailTables()[1]);
    }
    if (before < kAllNails && static_cast<int>(num("count1")) == kAllNails) {
        if (auto it = item(9)) {
            // The slot and the alpha are set before move_inv runs, so that it works on the bar
            // without the puller.
            if (auto s = slot(static_cast<int>(it->num("refid")))) s->setNum("free", 0);
            it->alpha = 0;
            move_inv();
            it->visible = false;
        }
        host()->interAdFun();
    }
    // These flags are set on the boards frames, 100 ms after a table's last pull, so the handler
    // comes off on a later press than the one that pulls the last nail.
    if (flag("var12") && flag("var13"))
        if (auto d = dumobj()) d->off(plat::Ev::Press, this, "obj11hitfuns");
}

void level1::obj12storefun1(plat::Event& e) {
    disarmObjvar();
    auto* b = e.currentTarget;
    auto table = child("p13_table");
    bool here = currentLabel() == "page13";
    // With fspace at 0 the board stays in place and no plank is made or counted.
    if (num("fspace") != 0 && b) {
        b->visible = false;
        if (nature::trailingNumber(b->name()) == 1 && here && table) {
            if (auto c = table->child("invis_obj")) c->visible = false;
            if (auto c = table->child("itemp_mc")) c->visible = true;
        }
        setNum("count3", num("count3") + 1);
        setNum("count2", num("count2") + 1);
        storetakeinv(newCopy(12), 12);
        move_inv();
    }
    // The third plank moves the table to the second row's doneFrame, which sets var7.
    if (static_cast<int>(num("count3")) == 3 && here && table) table->gotoAndStop(14);
}

void registerNailTables(plat::Library& library) {
    // The clips keep the row's address, so t must refer to the lasting table and not to a copy.
    for (auto& t : nailTables()) registerAs<NailTable>(library, t.symbol, &t);
}

}  // namespace level1
