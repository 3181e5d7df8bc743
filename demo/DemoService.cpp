/*
 * Runs the demo's five HTTP hosts (service, backup, booking, plan and partner). start binds every
 * server first, recording each bound address in context_.hosts. Only then does it build each
 * host's Router with its site's routes and start one listening thread per host, because pages link
 * to the other hosts by address. stop waits for each accept loop to run, stops it and joins its
 * thread. All hosts share context_, which refers to this object's options, accounts and sessions.
 */
#include "demo/DemoService.h"

#include <chrono>
#include <stdexcept>

#include "demo/BookingSite.h"
#include "demo/PlanSites.h"
#include "demo/ServiceSite.h"

namespace yandrel::demo {

DemoService::DemoService(DemoOptions options)
    : options_(std::move(options)), context_{options_, {}, accounts_, sessions_}
{
}

DemoService::~DemoService()
{
    stop();
}

void DemoService::start()
{
    // A second start while running does nothing.
    if (running_)
        return;
    DemoHosts& h = context_.hosts;
    hosts_.clear();
    // Five host slots, filled in the same order as the five plan entries below.
    hosts_.resize(5);
    const std::tuple<const char*, int, std::string*> plan[] = {
        {"service", options_.servicePort, &h.service}, {"backup", options_.backupPort, &h.backup},
        {"booking", options_.bookingPort, &h.booking}, {"plan", options_.planPort, &h.plan},
        {"planc", options_.planCPort, &h.planC},
    };
    // Bind everything first: each host's pages link to the others by port.
    for (size_t i = 0; i < hosts_.size(); ++i) {
        Host& host = hosts_[i];
        // Copies the requested port and the pointer to the address slot; the name is set on the
        // next line.
        std::tie(std::ignore, host.requestedPort, host.address) = plan[i];
        host.name = std::get<0>(plan[i]);
        host.server = std::make_unique<httplib::Server>();
        int port = host.requestedPort;
        // Port 0 lets bind_to_any_port pick one and return it. A failed fixed bind becomes -1, and
        // either failure throws after clearing hosts_, which destroys the servers bound so far.
        // running_ stays false.
        if (port == 0)
            port = host.server->bind_to_any_port(options_.bindAddress);
        else if (!host.server->bind_to_port(options_.bindAddress, port))
            port = -1;
        if (port <= 0) {
            hosts_.clear();
            throw std::runtime_error("cannot listen on " + options_.bindAddress + ":" +
                                     std::to_string(host.requestedPort) + " (" + host.name + ")");
        }
        *host.address = options_.bindAddress + ":" + std::to_string(port);
    }
    // Built after the binding loop because it needs the booking host's bound address.
    updates_ = std::make_unique<UpdateFiles>(h.booking, options_.updateDir);
    for (Host& host : hosts_) {
        host.router = std::make_unique<Router>(host.name);
        // The final else serves the fifth host, the plan C partner site.
        if (host.name == "service")
            ServiceSite::install(*host.router, context_, *updates_, "主服务器");
        else if (host.name == "backup")
            ServiceSite::install(*host.router, context_, *updates_, "备用服务器");
        else if (host.name == "booking")
            BookingSite::install(*host.router, context_);
        else if (host.name == "plan")
            PlanSites::installPlanServer(*host.router, context_);
        else
            PlanSites::installPartner(*host.router, context_);
        host.router->attach(*host.server, options_.log);
        // The thread holds a raw server pointer; host.server keeps the server alive until stop has
        // joined the thread.
        host.thread = std::thread([server = host.server.get()] { server->listen_after_bind(); });
    }
    running_ = true;
}

void DemoService::stop()
{
    for (Host& host : hosts_) {
        // Hosts without a running thread, e.g. before start, are skipped.
        if (!host.thread.joinable())
            continue;
        // A stop issued before the accept loop runs would be lost; the loop starts at once
        // after start(), so this wait is short.
        for (int i = 0; i < 2000 && !host.server->is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        host.server->stop();
        host.thread.join();
    }
    // Destroys the servers and routers, so a later start binds everything again.
    hosts_.clear();
    running_ = false;
}

} // namespace yandrel::demo
