// The operator stacks of the statement parser and of the expression analyser: at most 100
// entries, a push onto a full stack refused.
#pragma once

#include <vector>

inline constexpr int kADOperatorStackSize = 100;

// Pushes the entry; 0 when the stack is full.
template <class T> int PushOperator(std::vector<T>& stack, const T& entry)
{
    if (static_cast<int>(stack.size()) >= kADOperatorStackSize) return 0;
    stack.push_back(entry);
    return 1;
}
