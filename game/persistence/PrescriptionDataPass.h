#pragma once
// The prescription counts of a saved run, as read back from the save store.
#include <cstdint>

namespace nw::game {

struct PrescriptionDataPass {
    std::int32_t common = 0;
    std::int32_t primary = 0;
    std::int32_t important = 0;

    friend bool operator==(const PrescriptionDataPass&, const PrescriptionDataPass&) = default;
};

}  // namespace nw::game
