// Screenshots of the program's five pictures as DrawImage draws them:
// each on a grey margin, written as OUTDIR/<name>.png.
#include <cstdio>
#include <string>

#include "hosts/headless/png_writer.h"
#include "tests/pictures_gdi/picture_run.h"
#include "tests/pictures_gdi/pictures.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: render_pictures OUTDIR\n");
        // A wrong call exits with 2, which keeps it apart from the 1 of a picture that failed.
        return 2;
    }
    std::string dir = argv[1];
    // Set from inside the run through the reference capture. A failure does not stop the loop, so
    // the remaining pictures are still attempted.
    int status = 0;
    pictest::runInPlatform([&] {
        for (const pictest::ProgramPicture& p : pictest::programPictures()) {
            constexpr int margin = 8;
            // The margin goes on both sides, so the 345 x 300 picture gets a 361 x 316 canvas.
            // Drawing that strays past the picture's edge shows up against the grey.
            pictest::Canvas canvas(p.width + 2 * margin, p.height + 2 * margin, RGB(128, 128, 128));
            std::string path = dir + "/" + p.name + ".png";
            std::string error;
            if (!pictest::drawResource(canvas.dc(), margin, margin, p.name.c_str())) {
                std::fprintf(stderr, "%s: not drawn\n", p.name.c_str());
                status = 1;
            } else if (!host::writePng(path, canvas.pixels(), &error)) {
                std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
                status = 1;
            } else {
                std::printf("%s\n", path.c_str());
            }
        }
    });
    return status;
}
