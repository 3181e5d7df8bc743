// A stand-in for the updater process in the kill test: it runs the update step, or the
// start-up recovery, exactly as the program does, and sends itself SIGNAL when the update
// passes its STEP-th disk change (0: never).
//   nuvomend_update_child update PROGRAM_FOLDER STEP SIGNAL NAME...
//   nuvomend_update_child start PROGRAM_FOLDER STEP SIGNAL
// Exit status: 0 done, 1 the step reported a failure, 2 bad usage; killed or 128 + signal
// when the signal ended it.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "nuvomend/StartupRecovery.h"
#include "nuvomend/StepHook.h"
#include "nuvomend/StopSignals.h"
#include "nuvomend/UpdateStep.h"

int main(int argc, char** argv)
{
    if (argc < 5)
        return 2;
    const std::string mode = argv[1];
    const std::filesystem::path folder = argv[2];
    const long stopAt = std::strtol(argv[3], nullptr, 10);
    const int signal = std::atoi(argv[4]);
    nuvomend::installStopSignals();
    long steps = 0;
    nuvomend::setStepHook([&] {
        if (++steps == stopAt)
            std::raise(signal);
    });
    if (mode == "start") {
        const std::string problem = nuvomend::recoverProgramFolder(folder);
        if (!problem.empty())
            std::cerr << problem << '\n';
        return problem.empty() ? 0 : 1;
    }
    if (mode != "update")
        return 2;
    std::vector<nuvomend::FetchedFile> files;
    for (int i = 5; i < argc; ++i)
        files.push_back({argv[i], std::nullopt});
    const std::optional<std::string> failure = nuvomend::replaceProgramFiles(folder, folder / "update", files);
    if (failure)
        std::cerr << *failure << '\n';
    return failure ? 1 : 0;
}
