// The more-games panel: a scrolling list of 17 store pages, two arrows and a close button.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime.h"

namespace shell {

class hhyhhhncopy3_21 : public plat::Clip {
public:
    std::vector<std::string> linkArray;  // entry 0 empty, 1..17 the store pages
    void upFun();
    void downFun();
    void endPanFun();
    void linkAddFun(plat::Event& e);
    void closeBtnFun();

protected:
    void construct() override;

private:
    void frame1();
    plat::ClipPtr list() const { return child("clip_mc"); }
    void slide(double toY);
};

}  // namespace shell
