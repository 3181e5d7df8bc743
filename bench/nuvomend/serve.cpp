// Serves the files of one folder over HTTP on 127.0.0.1, streamed from the disk, for the
// download benchmark. Prints the port, then serves until it is killed.
//   nuvomend-bench-serve FOLDER
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <httplib.h>
#include <iostream>
#include <memory>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: nuvomend-bench-serve FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    httplib::Server server;
    server.Get("/(.*)", [&](const httplib::Request& request, httplib::Response& response) {
        const std::string name = request.matches[1];
        const std::filesystem::path path = folder / name;
        std::error_code ec;
        if (name.find("..") != std::string::npos || !std::filesystem::is_regular_file(path, ec)) {
            response.status = 404;
            return;
        }
        const size_t size = std::filesystem::file_size(path);
        auto file = std::make_shared<std::ifstream>(path, std::ios::binary);
        auto buffer = std::make_shared<std::vector<char>>(256 * 1024);
        response.set_content_provider(
            size, "application/octet-stream", [file, buffer](size_t offset, size_t length, httplib::DataSink& sink) {
                file->seekg(static_cast<std::streamoff>(offset));
                file->read(buffer->data(), static_cast<std::streamsize>(std::min(length, buffer->size())));
                const std::streamsize got = file->gcount();
                return got > 0 && sink.write(buffer->data(), static_cast<size_t>(got));
            });
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::cout << port << std::endl;
    return server.listen_after_bind() ? 0 : 1;
}
