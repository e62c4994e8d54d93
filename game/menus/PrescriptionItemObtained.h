#pragma once
// The run's count of one prescription category and what each piece is worth in neuropoints.
namespace nw::game {

struct PrescriptionItemObtained {
    int total = 0;
    int unitCoin = 0;

    int totalToCoins() const { return total * unitCoin; }
    // Same worth, nothing collected yet.
    PrescriptionItemObtained GetCopy() const { return {0, unitCoin}; }
};

}  // namespace nw::game
