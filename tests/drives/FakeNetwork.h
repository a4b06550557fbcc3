// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "NetworkProvider.h"

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace virlo::test {

// A network made up by the test. Listings answer from `contents` (the top level under ""), at once
// or, with `deferred`, when the test calls Deliver. Connections answer the scripted `outcomes` in
// turn (success when none are left) and record the passwords they were given; a successful one is
// mounted at `mountRoot`/<share>.
class FakeNetwork : public NetworkProvider {
public:
    bool available = true;
    bool deferred = false;
    std::string mountRoot = "/fake";
    std::map<std::string, std::vector<NetworkItem>> contents;
    std::deque<ConnectOutcome> outcomes;
    struct Attempt {
        std::string uri;
        std::optional<std::string> password;
    };
    std::vector<Attempt> attempts;
    std::map<std::string, NetworkMount> mounted;
    std::vector<std::string> listed; // containers in the order they were asked for
    int cancelled = 0;

    bool Available() override { return available; }
    void List(const std::string& container, int, Listed done) override
    {
        listed.push_back(container);
        waiting_.push_back({container, std::move(done)});
        if (!deferred)
            Deliver();
    }
    void CancelListings() override { ++cancelled; }
    // Answers the listings asked for so far, oldest first (and those they ask for meanwhile).
    void Deliver()
    {
        while (!waiting_.empty()) {
            auto [container, done] = std::move(waiting_.front());
            waiting_.pop_front();
            done(contents[container]);
        }
    }
    size_t Waiting() const { return waiting_.size(); }

    ConnectOutcome Connect(const std::string& uri, const std::string* password) override
    {
        attempts.push_back({uri, password ? std::optional<std::string>(*password) : std::nullopt});
        ConnectOutcome outcome;
        if (!outcomes.empty()) {
            outcome = outcomes.front();
            outcomes.pop_front();
        }
        if (outcome.result == NetResult::Success)
            mounted[uri] = {mountRoot + "/" + uri.substr(uri.rfind('/') + 1), uri.substr(uri.rfind('/') + 1) + " on fake"};
        return outcome;
    }
    std::optional<NetworkMount> FindMount(const std::string& uri) override
    {
        auto it = mounted.find(uri);
        return it == mounted.end() ? std::nullopt : std::optional<NetworkMount>(it->second);
    }
    std::string Unmount(const std::string& uri) override
    {
        mounted.erase(uri);
        return {};
    }

private:
    std::deque<std::pair<std::string, Listed>> waiting_;
};

} // namespace virlo::test
