// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <GL/gl.h>
#include <utility>

namespace virlo {

// A run of consecutive display-list names owned by this object; the lists are deleted with it.
// The context that holds them must be current whenever the range is reset or destroyed.
class DisplayListRange {
public:
    DisplayListRange() = default;
    DisplayListRange(GLuint first, GLsizei count) : first_(first), count_(count) {}
    ~DisplayListRange() { Reset(); }
    DisplayListRange(DisplayListRange&& other) noexcept { *this = std::move(other); }
    DisplayListRange& operator=(DisplayListRange&& other) noexcept
    {
        if (this != &other) {
            Reset();
            first_ = other.first_;
            count_ = other.count_;
            other.count_ = 0;
        }
        return *this;
    }
    DisplayListRange(const DisplayListRange&) = delete;
    DisplayListRange& operator=(const DisplayListRange&) = delete;

    void Reset()
    {
        if (count_ > 0)
            glDeleteLists(first_, count_);
        count_ = 0;
    }
    GLuint First() const { return first_; }
    bool Empty() const { return count_ == 0; }

private:
    GLuint first_ = 0;
    GLsizei count_ = 0;
};

} // namespace virlo
