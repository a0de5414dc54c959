#pragma once

// Requests are independent and never queued; screens flush this when they go,
// which cancels nothing.
class RequestQueue {
public:
    static RequestQueue& Instance() {
        static RequestQueue queue;
        return queue;
    }
    void Flush() {}
    void ClearQueue() {}
};
