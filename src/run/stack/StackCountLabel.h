#pragma once

// What the game state asks of a character: show its hand's bill count.
class StackCountLabel {
public:
    virtual ~StackCountLabel() = default;
    virtual void UpdateStackCountUI(int count) = 0;
};
