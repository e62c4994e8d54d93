#pragma once
// A counter that fills up to a required amount (holding a button, repairing a panel).
namespace nw::game {

class FillChecker {
public:
    void ResetFill() { fillAmount = 0; }
    void AddFill(float amount) { fillAmount += amount; }
    bool IsFillComplete() const { return fillAmount >= fillRequired; }

    float fillAmount = 0;
    float fillRequired = 0;
};

}  // namespace nw::game
