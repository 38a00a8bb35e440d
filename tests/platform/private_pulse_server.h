#pragma once
// A PulseAudio server of our own for tests and benchmarks: a null sink named "test", a socket
// in a fresh temporary directory, nothing of the user's sound set-up touched.

#include <sys/types.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// A child process that is killed when this object goes, and also when this process dies.
class ChildProcess {
public:
    // Starts argv (argv[0] looked up on PATH) with the given NAME=VALUE settings added to this
    // process's environment, its standard output and error going to outputPath.
    static std::optional<ChildProcess> Start(const std::vector<std::string>& argv,
                                             const std::vector<std::string>& env = {},
                                             const std::string& outputPath = "/dev/null");
    ChildProcess(ChildProcess&& other) noexcept : pid_(other.pid_) { other.pid_ = -1; }
    ChildProcess& operator=(ChildProcess&& other) noexcept;
    ~ChildProcess();

    // Waits for the child to end; its exit status, or -1 when it was killed by a signal.
    int Wait();
    // Whether the child is still running.
    bool Running();
    // Asks the child to end (SIGTERM, then SIGKILL after two seconds) and waits for it.
    void Terminate();
    // Sends the child a signal.
    void Signal(int number);

private:
    explicit ChildProcess(pid_t pid) : pid_(pid) {}
    pid_t pid_;
};

// Runs a command to its end and returns what it wrote to standard output, or nothing when it
// failed.
std::optional<std::string> RunAndCapture(const std::vector<std::string>& argv);

// Whether a program of that name is on PATH.
bool ProgramOnPath(const std::string& name);

// Points this process's PULSE_SERVER at an address, and puts it back as it was.
class PulseServerVariable {
public:
    PulseServerVariable() = default;
    ~PulseServerVariable() { Restore(); }
    PulseServerVariable(const PulseServerVariable&) = delete;
    PulseServerVariable& operator=(const PulseServerVariable&) = delete;

    void Set(const std::string& address);
    void Restore();

private:
    bool set_ = false;
    std::optional<std::string> previous_;
};

class PrivatePulseServer {
public:
    PrivatePulseServer() = default;
    ~PrivatePulseServer();
    PrivatePulseServer(const PrivatePulseServer&) = delete;
    PrivatePulseServer& operator=(const PrivatePulseServer&) = delete;

    // Starts pulseaudio and waits until it accepts connections; then points this process's
    // PULSE_SERVER at it. On failure, why says what went wrong.
    bool Start(std::string* why);
    // The value PULSE_SERVER has while the server runs.
    const std::string& address() const { return address_; }
    // Stops the server, removes its directory and puts PULSE_SERVER back as it was.
    void Stop();
    // Stops the server's process where it stands (SIGSTOP): connections stay open and new
    // ones are still accepted by the system, but nothing is answered until Resume.
    void Freeze();
    void Resume();

private:
    std::string dir_;
    std::string address_;
    std::optional<ChildProcess> server_;
    PulseServerVariable variable_;
};

// A sound server that has hung: a Unix socket at a fresh temporary path that accepts every
// connection and never reads from it or answers. PULSE_SERVER points at it while it runs.
class SilentPulseServer {
public:
    SilentPulseServer() = default;
    ~SilentPulseServer();
    SilentPulseServer(const SilentPulseServer&) = delete;
    SilentPulseServer& operator=(const SilentPulseServer&) = delete;

    bool Start(std::string* why);
    // How many connections it has accepted.
    int Accepted() const { return accepted_; }
    // Closes the socket and every connection, and puts PULSE_SERVER back as it was.
    void Stop();

private:
    std::string dir_;
    int listener_ = -1;
    std::thread acceptor_;
    std::atomic<int> accepted_{0};
    std::vector<int> held_;  // the accepted connections, touched only by the acceptor
    PulseServerVariable variable_;
};
