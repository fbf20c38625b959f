// One pixel's colour, 0..255 a channel (-1 for "no pixel").
#ifndef TESTS_RGB_H
#define TESTS_RGB_H

struct Rgb {
    int r, g, b;
};

#endif
