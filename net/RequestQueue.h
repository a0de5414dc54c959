#pragma once

#include <functional>

// Requests are independent and never queued: the queue stays empty, so
// enqueuing keeps nothing, peeking and dequeuing give nothing, and screens
// that flush it when they go cancel no request.
class RequestQueue {
public:
    using Request = std::function<void()>;

    static RequestQueue& Instance() {
        static RequestQueue queue;
        return queue;
    }
    void Enqueue(Request) {}
    Request Dequeue() { return {}; }
    Request Peek() const { return {}; }
    void Flush() {}
    void ClearQueue() {}
};
