// Another program run by a test: its own argv[0] (CUPS gives a backend its device URI there),
// added environment, standard input from a file, standard error (and, if asked, standard output)
// kept. Reaped when done.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace kelvora::testing {

class Process {
 public:
  // `program` runs with `argv` (argv[0] included), `env` added to this process's environment,
  // standard input from `stdinPath` (else /dev/null).
  Process(const std::string& program, const std::vector<std::string>& argv,
          const std::vector<std::string>& env = {}, const std::string& stdinPath = "/dev/null",
          bool withStdout = false) {
    // Everything the child needs is made before the fork: after it, only plain system calls.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> envp;
    auto added = [&env](std::string_view entry) {
      const std::string_view name = entry.substr(0, entry.find('=') + 1);
      for (const std::string& e : env) {
        if (std::string_view(e).substr(0, e.find('=') + 1) == name) return true;
      }
      return false;
    };
    for (char** e = environ; *e != nullptr; ++e) {
      if (!added(*e)) envp.push_back(*e);
    }
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::signal(SIGPIPE, SIG_DFL);
      const int in = ::open(stdinPath.c_str(), O_RDONLY);
      if (in >= 0) ::dup2(in, STDIN_FILENO);
      ::dup2(fds[1], STDERR_FILENO);
      if (withStdout) ::dup2(fds[1], STDOUT_FILENO);
      ::execve(program.c_str(), args.data(), envp.data());
      ::_exit(127);
    }
    ::close(fds[1]);
    reader_ = std::thread([this, fd = fds[0]] {
      char buf[4096];
      for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) {
        std::lock_guard<std::mutex> lock(mutex_);
        err_.append(buf, static_cast<size_t>(n));
      }
      ::close(fd);
    });
  }
  ~Process() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      Wait();
    }
    if (reader_.joinable()) reader_.join();
  }
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  void Signal(int sig) const {
    if (pid_ > 0) ::kill(pid_, sig);
  }
  // The exit status, or 128 + the signal that ended it.
  int Wait() {
    if (pid_ <= 0) return status_;
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (reader_.joinable()) reader_.join();
    return status_;
  }
  // What was kept so far (all of it after Wait).
  std::string Err() {
    std::lock_guard<std::mutex> lock(mutex_);
    return err_;
  }

 private:
  pid_t pid_ = -1;
  int status_ = -1;
  std::thread reader_;
  std::mutex mutex_;
  std::string err_;
};

}  // namespace kelvora::testing
