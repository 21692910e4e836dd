#pragma once

// Marks a stretch of work that makes many short-lived platform objects. Nothing needs releasing on
// this platform, so the scope has no effect; it stays so that such stretches remain marked.
class GAutoPool
{
public:
    GAutoPool() = default;
    virtual ~GAutoPool() = default;

    GAutoPool(const GAutoPool&) = delete;
    GAutoPool& operator=(const GAutoPool&) = delete;
};
