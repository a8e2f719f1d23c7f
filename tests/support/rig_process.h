// SPDX-License-Identifier: MIT
#pragma once

#include <csignal>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

/**
 * A background program of a test rig (an X server, a tray, a compositor),
 * started before the QApplication exists and stopped when this goes.
 */
class RigProcess
{
public:
    bool start(const std::vector<std::string> &arguments)
    {
        std::vector<std::string> command = arguments;
        // Through setpriv the program ends with the test even when the test crashes, so a rig never
        // outlives it holding a display or the test's output pipe open.
        if (access(deathSignalRunner, X_OK) == 0)
            command.insert(command.begin(), {deathSignalRunner, "--pdeathsig", "TERM", "--"});
        std::vector<char *> argv;
        for (const std::string &argument : command)
            argv.push_back(const_cast<char *>(argument.c_str()));
        argv.push_back(nullptr);
        return posix_spawnp(&m_pid, argv.front(), nullptr, nullptr, argv.data(), environ) == 0;
    }
    [[nodiscard]] bool isRunning() const { return m_pid > 0 && waitpid(m_pid, nullptr, WNOHANG) == 0; }
    ~RigProcess()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }

private:
    static constexpr const char *deathSignalRunner = "/usr/bin/setpriv";
    pid_t m_pid = 0;
};
