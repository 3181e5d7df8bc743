// yandrel-demo-service: a local stand-in for the maker's web service and the airline booking
// system, for `./dev run` and the end-to-end tests.
#include <csignal>
#include <cstdio>
#include <iostream>
#include <stdexcept>

#include "demo/DemoOptions.h"
#include "demo/DemoService.h"

int main(int argc, char** argv)
{
    using namespace yandrel::demo;
    const DemoOptionsParse parsed = parseDemoOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.help) {
        std::cout << demoUsage();
        return 0;
    }
    if (!parsed.error.empty()) {
        std::cerr << "yandrel-demo-service: " << parsed.error << "\n" << demoUsage();
        return 2;
    }

    // Wait for SIGINT/SIGTERM on this thread; the servers' threads must not take them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    DemoService service(parsed.options);
    try {
        service.start();
    } catch (const std::runtime_error& e) {
        std::cerr << "yandrel-demo-service: " << e.what() << "\n";
        return 1;
    }
    const DemoHosts& h = service.hosts();
    std::cout << "service http://" << h.service << "\n"
              << "backup http://" << h.backup << "\n"
              << "booking http://" << h.booking << "\n"
              << "plan http://" << h.plan << "\n"
              << "planc http://" << h.planC << "\n"
              << "booking-domain " << parsed.options.bookingDomain << "\n"
              << "ready" << std::endl;

    int signal = 0;
    sigwait(&stopSignals, &signal);
    std::cerr << "yandrel-demo-service: stopping\n";
    service.stop();
    return 0;
}
