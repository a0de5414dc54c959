#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>

// A process-wide first-in first-out queue of request-data tables; nothing in
// the app fills it.
class HttpWebRequestDataQueue {
public:
    using Table = std::map<std::string, std::string>;

    static HttpWebRequestDataQueue& Instance() {
        static HttpWebRequestDataQueue queue;
        return queue;
    }

    void Enqueue(Table table) { queue_.push_back(std::move(table)); }
    // The oldest table, taken out; nothing when empty.
    std::optional<Table> Dequeue() {
        if (queue_.empty()) return std::nullopt;
        Table first = std::move(queue_.front());
        queue_.pop_front();
        return first;
    }
    std::optional<Table> Peek() const {
        if (queue_.empty()) return std::nullopt;
        return queue_.front();
    }
    void ClearQueue() { queue_.clear(); }
    // Takes every table out, emptying each.
    void Flush() {
        while (auto table = Dequeue()) table->clear();
    }
    size_t Count() const { return queue_.size(); }

private:
    std::deque<Table> queue_;
};
