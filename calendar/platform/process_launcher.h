#pragma once

#include "core/lifecycle.h"

namespace hs {

// Starts programs detached, with an argument list and never through a shell.
class QtProgramStarter final : public ProgramStarter
{
public:
    bool Start(const ProgramLaunch& launch) override;
};

} // namespace hs
