#pragma once
#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"

namespace googly {

// The live components of one kind as they were when asked for. Components added
// later are not in it and destroyed ones stay until the frame's end, so a loop
// over it may add and destroy objects freely.
template <class T>
class ComponentsOf {
public:
    using Items = std::vector<Component*>;
    explicit ComponentsOf(std::shared_ptr<const Items> items) : items_(std::move(items)) {}

    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = T* const*;
        using reference = T*;
        iterator() = default;
        explicit iterator(Items::const_iterator at) : at_(at) {}
        T* operator*() const { return static_cast<T*>(*at_); }
        iterator& operator++() {
            ++at_;
            return *this;
        }
        iterator operator++(int) {
            iterator was = *this;
            ++at_;
            return was;
        }
        bool operator==(const iterator&) const = default;

    private:
        Items::const_iterator at_;
    };

    iterator begin() const { return iterator(items_->begin()); }
    iterator end() const { return iterator(items_->end()); }
    size_t size() const { return items_->size(); }
    bool empty() const { return items_->empty(); }
    T* operator[](size_t i) const { return static_cast<T*>((*items_)[i]); }

private:
    std::shared_ptr<const Items> items_;
};

// A small number per component kind, so the engine finds a kind's list by index.
inline size_t NewComponentKind() {
    static size_t next = 0;
    return next++;
}
template <class T>
size_t ComponentKind() {
    static const size_t kind = NewComponentKind();
    return kind;
}

}  // namespace googly
