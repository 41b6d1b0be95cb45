// sangar-server: the game's own online server. Serves the scripts the client calls, and takes
// content only through the "admin" subcommands on this machine, never over HTTP.
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "http/HttpServer.h"
#include "http/RequestLog.h"
#include "service/Admin.h"
#include "service/Demo.h"
#include "service/OpenStore.h"
#include "service/Service.h"
#include "service/Settings.h"
#include "store/Store.h"

namespace {

constexpr const char* kUsage =
    "usage: sangar-server [--config FILE] [--listen HOST:PORT] [--port-file FILE]\n"
    "                     [--db sqlite:PATH | postgresql://...] [--seed-demo] [--rate-limits on|off]\n"
    "       sangar-server admin [--config FILE] [--db URL] WHAT VERB [key=value ...]\n"
    "Port 0 picks a free port (written to the port file). Any setting of the settings file can also\n"
    "be given as --key value (for example --min_client_version 3).\n";

int Fail(const std::string& message) {
    std::cerr << "sangar-server: " << message << "\n";
    return 1;
}

// Options shared by both modes; the rest of the words are left in `rest`. The settings file is
// read first, so flags override it wherever they stand.
bool ReadOptions(const std::vector<std::string>& args, bool admin, server::Settings& settings,
                 std::vector<std::string>& rest, std::string& error) {
    // A trailing --config with no value lies outside this loop's bound and is reported by the main
    // loop below, so this pass only fails on a file that cannot be loaded.
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--config" && !server::LoadSettingsFile(settings, args[i + 1], error)) return false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // In admin mode the first word without a leading "--" ends the options, and it and
        // everything after it go to `rest` untouched. Option values are consumed together with
        // their option, so in "--db URL WHAT VERB" the URL is not mistaken for WHAT.
        if (admin && (a.size() < 2 || a.compare(0, 2, "--") != 0)) {
            rest.assign(args.begin() + static_cast<long>(i), args.end());
            return true;
        }
        if (a == "--seed-demo") {
            settings.seedDemo = true;
            continue;
        }
        // The size test also rejects a bare "--", which would leave an empty key.
        if (a.size() < 3 || a.compare(0, 2, "--") != 0) {
            error = "unexpected argument '" + a + "'";
            return false;
        }
        if (i + 1 >= args.size()) {
            error = a + " needs a value";
            return false;
        }
        // The next word is taken as the value whatever it looks like, even if it starts with "--".
        const std::string value = args[++i];
        // The first pass has already loaded the file; here its name only has to be stepped over.
        if (a == "--config") continue;
        std::string key = a.substr(2);
        // Dashes and underscores are interchangeable in a key: --port-file and --port_file both
        // reach ApplySetting as port_file.
        for (char& c : key)
            if (c == '-') c = '_';
        if (!server::ApplySetting(settings, key, value, error)) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << kUsage;
        return 0;
    }
    const bool admin = !args.empty() && args[0] == "admin";
    if (admin) args.erase(args.begin());

    server::Settings settings;
    std::vector<std::string> rest;
    std::string error;
    if (!ReadOptions(args, admin, settings, rest, error)) {
        std::cerr << "sangar-server: " << error << "\n" << kUsage;
        return 2;
    }
    auto store = server::OpenStore(settings.db, error, settings.sqliteSynchronous);
    if (!store) return Fail(error);

    if (admin) {
        try {
            return server::RunAdmin(*store, rest, server::SystemClock(), std::cout, std::cerr);
        } catch (const std::exception& e) {
            return Fail(e.what());
        }
    }

    std::string host;
    int port = 0;
    if (!server::SplitHostPort(settings.listen, host, port)) return Fail("listen must be HOST:PORT");

    // Every connection holds a descriptor: take all the process may have.
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }

    // SIGINT and SIGTERM are taken by one thread that stops the server; every other thread,
    // started after this, has them blocked. Stopping drains: the requests already begun are
    // answered (at most drain_s), and the increments waiting are written before the process ends.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        server::Service service(*store, settings);
        if (settings.seedDemo) {
            server::Passwords passwords(settings.argon2Ops, settings.argon2MemKib, 1, 60000);
            if (server::SeedDemo(*store, passwords, server::SystemClock()))
                server::StderrLog("seeded the demo content");
            else
                server::StderrLog("the database already holds data: no demo content added");
        }
        server::RequestLog requests;
        server::HttpServer http(service, settings,
                                [&requests](const std::string& line) { requests.Write(line); });
        const int bound = http.Bind(host, port);
        if (bound < 0) return Fail("cannot listen on " + settings.listen);
        const bool tls = !settings.tlsCert.empty();
        service.SetPublicUrl(std::string(tls ? "https://" : "http://") +
                             (host.find(':') != std::string::npos ? "[" + host + "]" : host) + ":" +
                             std::to_string(bound) + "/");
        if (!settings.portFile.empty()) {
            std::ofstream out(settings.portFile + ".tmp");
            out << bound << "\n";
            out.close();
            if (!out || std::rename((settings.portFile + ".tmp").c_str(), settings.portFile.c_str()) != 0)
                return Fail("cannot write the port file " + settings.portFile);
        }
        std::atomic<bool> signalled{false};
        std::thread stopper([&http, &requests, &signalled, stopSignals] {
            int signal = 0;
            sigwait(&stopSignals, &signal);
            signalled = true;
            requests.Write(std::string("stopping on ") + (signal == SIGTERM ? "SIGTERM" : "SIGINT") +
                           ": answering the requests already begun");
            http.Stop();
        });
        requests.Write("serving on " + host + ":" + std::to_string(bound));
        const bool served = http.Serve();
        // Serve() can also end on its own; then the stopper is woken so it can be joined.
        if (!signalled) pthread_kill(stopper.native_handle(), SIGTERM);
        stopper.join();
        const auto written = service.Written();
        requests.Write("stopped; " + std::to_string(written.requests) + " increments written in " +
                       std::to_string(written.batches) + " batches");
        return served ? 0 : 1;
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
}
