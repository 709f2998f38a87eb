#pragma once

// An open file descriptor, closed when its owner goes. Every descriptor the program opens is held
// by one of these, so none is left open on an early return and none is closed twice.
class Descriptor
{
public:
    Descriptor() = default;
    explicit Descriptor(int fd)
        : fd(fd)
    {}
    ~Descriptor() { reset(); }
    Descriptor(Descriptor&& other) noexcept
        : fd(other.release())
    {}
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        if (this != &other)
            reset(other.release());
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd; }
    bool isOpen() const { return fd >= 0; }
    // Gives the descriptor up without closing it.
    int release()
    {
        const int out = fd;
        fd = -1;
        return out;
    }
    // Closes the descriptor held, if any, and holds fd instead. errno stays as it was, so that a
    // caller can close what it opened and still tell why the step before failed.
    void reset(int fd = -1);
    // Closes it now; false when the close itself failed (a write not yet on disk may be lost).
    bool close();
    // A second descriptor of the same open file, for the caller to own; none where it cannot be
    // had.
    Descriptor duplicate() const;

private:
    int fd = -1;
};
