#pragma once
// The tagged slots of the map-object and building pools hold their typed record in a
// std::variant whose first alternative (std::monostate) is the empty slot. These run a call on
// the typed record, and do nothing (or answer the empty slot's value) when the slot is empty.
#include <type_traits>
#include <variant>

template <class T>
constexpr bool kIsEmptyRecord = std::is_same_v<std::decay_t<T>, std::monostate>;

// f(record) for the slot's typed record; nothing for an empty slot.
template <class TVariant, class F>
void ForRecord(TVariant& slot, F f) {
    std::visit([&](auto& record) {
        if constexpr (!kIsEmptyRecord<decltype(record)>) f(record);
    }, slot);
}

// f(record) for the slot's typed record; `empty` for an empty slot.
template <class TResult, class TVariant, class F>
TResult AskRecord(const TVariant& slot, TResult empty, F f) {
    return std::visit([&](const auto& record) -> TResult {
        if constexpr (kIsEmptyRecord<decltype(record)>) return empty;
        else return f(record);
    }, slot);
}
