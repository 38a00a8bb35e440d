/*
 * Brings up a sound server process, or a Unix socket that never answers, for the span of a test.
 * Start makes a fresh directory, gets a socket listening in it and only then points PULSE_SERVER
 * there. Stop puts the variable back first and removes the directory last, once the process or
 * thread has ended; it can be called twice or after a partial start. The variable belongs to the
 * whole process, so overlapping servers have to be stopped in the reverse order of their start. A
 * child's pid is -1 once it has been reaped.
 */
#include "tests/platform/private_pulse_server.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace {

using namespace std::chrono_literals;

// Inherited entries whose name is also in extra are dropped, since with two entries of one name it
// would be unclear which one counts. With HOME=/a inherited and HOME=/b in extra, only HOME=/b is
// passed.
std::vector<std::string> MergedEnvironment(const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string key = entry.substr(0, entry.find('='));
        bool replaced = false;
        for (const std::string& x : extra) replaced |= x.substr(0, x.find('=')) == key;
        if (!replaced) env.push_back(entry);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

// The pointers lead into the strings themselves, so the vector passed in must outlive the result
// and stay unchanged. exec finds the end of the list by the null.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (std::string& s : strings) p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

sockaddr_un UnixAddress(const std::string& socketPath) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, socketPath.c_str(), sizeof addr.sun_path - 1);
    return addr;
}

bool Accepts(const std::string& socketPath) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_un addr = UnixAddress(socketPath);
    const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    close(fd);
    return ok;
}

// A fresh directory under /tmp named after prefix; empty, with *why set, when none could be made.
std::string MakeTemporaryDirectory(const std::string& prefix, std::string* why) {
    std::string pattern = "/tmp/" + prefix + "-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        *why = "cannot make a temporary directory";
        return {};
    }
    return pattern;
}

// Removes the directory and all it holds, and forgets its name.
void RemoveDirectory(std::string& dir) {
    if (dir.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    dir.clear();
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

std::optional<ChildProcess> ChildProcess::Start(const std::vector<std::string>& argv,
                                                const std::vector<std::string>& env,
                                                const std::string& outputPath) {
    // Everything the child needs is made before fork: after it, only system calls.
    std::vector<std::string> args = argv;
    std::vector<std::string> envStrings = MergedEnvironment(env);
    std::vector<char*> argp = Pointers(args);
    std::vector<char*> envp = Pointers(envStrings);
    // Closed on exec: the program keeps only the copies that dup2 makes, which do not carry the
    // flag.
    const int out = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out < 0) return std::nullopt;
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died before prctl took effect, no signal would ever come; a changed parent
        // pid shows that.
        if (getppid() != parent) _exit(127);
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        const int in = open("/dev/null", O_RDONLY);
        if (in >= 0) dup2(in, STDIN_FILENO);
        execvpe(argp[0], argp.data(), envp.data());
        // Reached when exec fails. The caller still gets a ChildProcess, whose Wait gives 127.
        // _exit keeps the parent's exit handlers and unflushed buffers from being run a second
        // time here.
        _exit(127);
    }
    close(out);
    if (pid < 0) return std::nullopt;
    return ChildProcess(pid);
}

ChildProcess::~ChildProcess() { Terminate(); }

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
    if (this != &other) {
        Terminate();
        pid_ = other.pid_;
        other.pid_ = -1;
    }
    return *this;
}

int ChildProcess::Wait() {
    if (pid_ < 0) return -1;
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    // After reaping, the system may give the number to another process, so it must not be
    // signalled or waited for again.
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool ChildProcess::Running() {
    if (pid_ < 0) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == 0) return true;
    // waitpid has reaped the child here and its status is dropped, so a later Wait gives -1 even
    // after a normal exit.
    pid_ = -1;
    return false;
}

void ChildProcess::Terminate() {
    if (pid_ < 0) return;
    kill(pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    while (Running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
    // Running clears pid_ once the child has ended, so a pid still set means that SIGTERM did not
    // end it in time.
    if (pid_ >= 0) {
        kill(pid_, SIGKILL);
        Wait();
    }
}

void ChildProcess::Signal(int number) {
    // The check matters: kill with pid -1 would signal every process this user may signal.
    if (pid_ >= 0) kill(pid_, number);
}

std::optional<std::string> RunAndCapture(const std::vector<std::string>& argv) {
    char path[] = "/tmp/sorone-capture-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return std::nullopt;
    close(fd);
    std::optional<std::string> result;
    // Standard error goes to the same file, so the result holds both streams.
    if (std::optional<ChildProcess> child = ChildProcess::Start(argv, {}, path)) {
        if (child->Wait() == 0) result = ReadFile(path);
    }
    unlink(path);
    return result;
}

bool ProgramOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && access((dir + "/" + name).c_str(), X_OK) == 0) return true;
    return false;
}

void PulseServerVariable::Set(const std::string& address) {
    // Saved on the first Set alone, so Restore goes back past several Sets. An empty previous_
    // means the variable did not exist, and Restore then removes it.
    if (!set_) {
        const char* old = std::getenv("PULSE_SERVER");
        previous_ = old ? std::optional<std::string>(old) : std::nullopt;
        set_ = true;
    }
    setenv("PULSE_SERVER", address.c_str(), 1);
}

void PulseServerVariable::Restore() {
    if (!set_) return;
    if (previous_)
        setenv("PULSE_SERVER", previous_->c_str(), 1);
    else
        unsetenv("PULSE_SERVER");
    set_ = false;
}

PrivatePulseServer::~PrivatePulseServer() { Stop(); }

bool PrivatePulseServer::Start(std::string* why) {
    dir_ = MakeTemporaryDirectory("sorone-pulse", why);
    if (dir_.empty()) return false;
    const std::string socketPath = dir_ + "/native";
    for (const char* sub : {"/home", "/runtime", "/state"})
        std::filesystem::create_directories(dir_ + sub);
    // Running as root is allowed without --system; -n keeps the default modules out, so that
    // only the null sink and our socket exist.
    server_ = ChildProcess::Start(
        {"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit",
         "--use-pid-file=no", "--realtime=no", "--high-priority=no", "--log-target=stderr", "-L",
         "module-null-sink sink_name=test", "-L",
         "module-native-protocol-unix auth-anonymous=1 socket=" + socketPath},
        {"HOME=" + dir_ + "/home", "XDG_RUNTIME_DIR=" + dir_ + "/runtime",
         "PULSE_RUNTIME_PATH=" + dir_ + "/runtime", "PULSE_STATE_PATH=" + dir_ + "/state"},
        dir_ + "/log");
    if (!server_) {
        *why = "cannot start pulseaudio";
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!Accepts(socketPath)) {
        if (!server_->Running() || std::chrono::steady_clock::now() > deadline) {
            *why = "pulseaudio did not come up: " + ReadFile(dir_ + "/log");
            // The log has to be read before Stop removes it with the directory.
            Stop();
            return false;
        }
        std::this_thread::sleep_for(10ms);
    }
    address_ = "unix:" + socketPath;
    variable_.Set(address_);
    return true;
}

void PrivatePulseServer::Freeze() {
    if (server_) server_->Signal(SIGSTOP);
}

void PrivatePulseServer::Resume() {
    if (server_) server_->Signal(SIGCONT);
}

void PrivatePulseServer::Stop() {
    variable_.Restore();
    address_.clear();
    if (server_) server_->Signal(SIGCONT);  // a frozen server could not take SIGTERM
    // Ends the process and waits for it, so that the server no longer writes to the directory
    // while it is removed.
    server_.reset();
    RemoveDirectory(dir_);
}

SilentPulseServer::~SilentPulseServer() { Stop(); }

bool SilentPulseServer::Start(std::string* why) {
    dir_ = MakeTemporaryDirectory("sorone-silent", why);
    if (dir_.empty()) return false;
    const std::string socketPath = dir_ + "/native";
    listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr = UnixAddress(socketPath);
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        listen(listener_, 16) != 0) {
        *why = std::string("cannot listen on a Unix socket: ") + std::strerror(errno);
        // The message is built first, as the calls in Stop can change errno.
        Stop();
        return false;
    }
    acceptor_ = std::thread([this] {
        for (;;) {
            const int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) {
                if (errno == EINTR || errno == ECONNABORTED) continue;
                break;  // the socket was shut down
            }
            // Kept open so that the client sees a live connection that stays silent; closing it
            // would look like a server that went away.
            held_.push_back(fd);
            ++accepted_;
        }
    });
    variable_.Set("unix:" + socketPath);
    return true;
}

void SilentPulseServer::Stop() {
    variable_.Restore();
    if (listener_ >= 0) shutdown(listener_, SHUT_RDWR);  // wakes the acceptor
    // The acceptor uses held_ and listener_ without a lock, so neither is closed or cleared before
    // the thread has ended. accepted_ is not reset and can still be read after Stop.
    if (acceptor_.joinable()) acceptor_.join();
    for (const int fd : held_) close(fd);
    held_.clear();
    if (listener_ >= 0) close(listener_);
    listener_ = -1;
    RemoveDirectory(dir_);
}
