// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace virlo {

// Which of the keys that the program polls are down now. The program feeds it from key press and
// release events (an application-wide event filter); tests set it directly.
class KeyState {
public:
    enum class Key { Escape, Control, Shift };

    bool IsDown(Key key) const { return down_[Index(key)]; }
    void Set(Key key, bool down) { down_[Index(key)] = down; }

private:
    static int Index(Key key) { return static_cast<int>(key); }
    bool down_[3] = {false, false, false};
};

} // namespace virlo
