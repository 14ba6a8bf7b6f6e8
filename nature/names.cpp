/*
 * Scans back over the closing digits; at most seven are converted, so std::stoi cannot overflow.
 */
#include "nature/names.h"

namespace nature {

int trailingNumber(const std::string& name) {
    size_t start = name.size();
    while (start > 0 && name[start - 1] >= '0' && name[start - 1] <= '9') --start;
    if (start == name.size() || name.size() - start > 7) return 0;
    return std::stoi(name.substr(start));
}

}  // namespace nature
