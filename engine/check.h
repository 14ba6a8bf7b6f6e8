// A level's tables checked against the authored clips before the game starts, as the clips are
// checked against the behaviours: every child a row names stands in the symbol where the row runs,
// every frame and label it names exists, every flag it reads or sets is one the level declares.
// A slip reads "level2 rule 11 (item 4 on hitobj9) step 3: no child firemna on s18".
//
// What no check sees into: the steps and conditions written as code (Call, Cond::test, a panel's
// afterClose, a counted item's afterUse), and the frame a nested clip stands on (a path below a
// scene's child is looked up among the children of every frame of that clip).
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/clips.h"
#include "engine/dial.h"
#include "engine/tables.h"
#include "platform/assets.h"

namespace engine {

struct GunLoadRow;

// Everything of a level that its tables make, as the check reads it.
struct LevelTables {
    std::string symbol{};  // the level's clip, "level2"
    const LevelParams* params = nullptr;
    std::vector<const std::vector<ClipTable>*> clips{};
    const std::vector<DialRow>* dials = nullptr;
    std::vector<const GunLoadRow*> gunLoads{};
};

// The checks one row at a time, for the engine's row types wherever a level uses them.
class TableCheck {
public:
    // `level`: the level's symbol, which names the level in messages.
    TableCheck(const plat::Assets& assets, std::string level);

    // Where a row runs: frames of a symbol, each named for messages ("s18", "BNMTYD_787 frame 5").
    struct Scope {
        const plat::Symbol* symbol = nullptr;
        std::vector<int> frames{};  // 0: any frame
    };

    const plat::Symbol* level() const { return level_; }
    const std::vector<std::string>& faults() const { return faults_; }

    // ---- what the level declares
    void declareFlag(const std::string& f) { flags_.insert(f); }
    void setItemCount(int n) { items_ = n; }
    void setInventory(std::string bar) { inventory_ = std::move(bar); }  // the bar holding obj<N>
    void setCountedItems(int n) { counted_ = n; }
    void setSceneLabels(std::set<std::string> labels) { scenes_ = std::move(labels); }

    // ---- where rows run
    Scope sceneScope(const std::string& label) const;  // the level on that scene's frame
    Scope allScenes() const;                           // the level on every scene's frame
    // The scenes where a clip named `name` (or placed from symbol `name`) stands, at any depth.
    Scope scenesWith(const std::string& name, bool bySymbol = false) const;
    Scope clipScope(const plat::Symbol& s, int frame) const { return {&s, {frame}}; }

    // ---- checks; each slip is added to faults() with its place ("rule 11")
    bool child(const std::string& place, const Scope& at, const std::string& path);
    void frameOf(const std::string& place, const Scope& at, const std::string& path, int frame);
    void label(const std::string& place, const std::string& label);  // a scene of the level
    void flag(const std::string& place, const std::string& f);
    void cond(const std::string& place, const Cond& c);
    void item(const std::string& place, int n);  // 1 .. the item count, and its clip in the bar
    // Numbered from `first`, for a row whose steps follow others of its own (level 1's scenes).
    void steps(const std::string& place, const Scope& at, const Steps& s, int first = 1);
    void clip(const ClipTable& table);
    // Use rules, numbered from 1: each checked on every scene where its target hitobj<N> stands.
    void useRules(const std::vector<UseRule>& rules);

    void fault(const std::string& place, const std::string& what);

private:
    struct Reach {
        bool found = false;
        std::vector<const plat::Symbol*> symbols;  // of the last part; empty for a shape or a text
        bool unknown = false;  // a part is a behaviour without a symbol: nothing to look into
    };
    Reach reach(const plat::Symbol& s, int frame, const std::string& path) const;
    const std::set<std::string>& below(const plat::Symbol& s, bool bySymbol) const;
    std::string where(const Scope& at, int frame) const;

    const plat::Assets& assets_;
    std::string name_;
    const plat::Symbol* level_ = nullptr;
    std::set<std::string> flags_, scenes_;
    std::string inventory_ = "inventory";
    int items_ = 0, counted_ = 0;
    std::vector<std::string> faults_;
    mutable std::map<std::pair<const plat::Symbol*, bool>, std::set<std::string>> below_;
};

// Every slip of a level's tables, in table order; none when they fit the assets, or when the
// level's clip is not among them (another asset set, as the player's own tests use).
std::vector<std::string> tableFaults(const LevelTables& t, const plat::Assets& assets);
// Throws plat::AssetError with the first slip.
void checkTables(const LevelTables& t, const plat::Assets& assets);

}  // namespace engine
