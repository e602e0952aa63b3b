// Writes a rectangle of the screen to stdout: a line "WIDTH HEIGHT
// BITS-PER-PIXEL BYTES-PER-LINE RED-MASK GREEN-MASK BLUE-MASK BYTE-ORDER\n"
// (byte order 0: least significant byte first), then the rows as the X
// server gives them. Lets the tests poll just the part of the screen that
// they look at. Usage: x_grab [X Y WIDTH HEIGHT]   (default: the whole screen)
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 1 && argc != 5) {
        std::fprintf(stderr, "usage: %s [X Y WIDTH HEIGHT]\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 1;
    }
    const int screen = DefaultScreen(display);
    int x = 0, y = 0;
    unsigned width = unsigned(DisplayWidth(display, screen));
    unsigned height = unsigned(DisplayHeight(display, screen));
    if (argc == 5) {
        x = std::atoi(argv[1]);
        y = std::atoi(argv[2]);
        width = unsigned(std::atoi(argv[3]));
        height = unsigned(std::atoi(argv[4]));
    }
    XImage* image = XGetImage(display, RootWindow(display, screen), x, y, width, height, AllPlanes, ZPixmap);
    if (image == nullptr) {
        std::fprintf(stderr, "%s: cannot read the screen\n", argv[0]);
        return 1;
    }
    std::printf("%u %u %d %d %lu %lu %lu %d\n", width, height, image->bits_per_pixel, image->bytes_per_line,
                image->red_mask, image->green_mask, image->blue_mask, image->byte_order == LSBFirst ? 0 : 1);
    std::fwrite(image->data, 1, std::size_t(image->bytes_per_line) * height, stdout);
    XDestroyImage(image);
    XCloseDisplay(display);
    return 0;
}
