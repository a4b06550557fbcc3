// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace virlo {

// Which of the keys that the program polls are down now, and how often each went down. The program
// feeds it from key press and release events (an application-wide event filter); tests set it
// directly.
class KeyState {
public:
    enum class Key { Escape, Control, Shift };

    bool IsDown(Key key) const { return down_[Index(key)]; }
    // A press counts once however long the key is held (repeated presses while down do not count).
    void Set(Key key, bool down)
    {
        if (down && !down_[Index(key)])
            ++presses_[Index(key)];
        down_[Index(key)] = down;
    }
    // How often the key went down so far. A poller keeps the count it saw last and compares: a tap
    // pressed and released between two polls is not missed. It wraps around harmlessly.
    unsigned Presses(Key key) const { return presses_[Index(key)]; }
    // Every key up (their releases went to another program); the press counts stay.
    void ReleaseAll()
    {
        for (bool& down : down_)
            down = false;
    }

private:
    static int Index(Key key) { return static_cast<int>(key); }
    bool down_[3] = {false, false, false};
    unsigned presses_[3] = {0, 0, 0};
};

} // namespace virlo
