// SPDX-License-Identifier: MIT
#pragma once

#include "command_line.h"

// One factory per command; each lives in its own command_<name>.cpp.
CommandLine::Command exporterCommand();
CommandLine::Command historyCommand();
CommandLine::Command profilesCommand();
CommandLine::Command sampleCommand();
CommandLine::Command scanCommand();
CommandLine::Command serversCommand();
CommandLine::Command speedTestCommand();
