// Any bytes as the program's bitmap resource: GetBitmapDimensions reads it
// and DrawImage draws it into a small canvas, and nothing is left alive
// afterwards that was not alive before.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "shell/demo1.h"
#include "tests/pictures_gdi/picture_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    pictest::runInPlatform([&] {
        pictest::TestModule module({{"FUZZ", bytes}});
        pictest::Live before = pictest::live();
        {
            pictest::Canvas canvas(48, 32, RGB(1, 2, 3));
            int16_t width = 0, height = 0, bits = 0;
            GetBitmapDimensions("FUZZ", &width, &height, &bits);
            pictest::drawResource(canvas.dc(), int16_t(width > 8 ? -8 : 0), 4, "FUZZ");
        }
        if (!(pictest::live() == before)) std::abort();
    });
    return 0;
}
