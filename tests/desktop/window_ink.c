/* How much a window shows: the share of its pixels that differ clearly from its top-left pixel
 * (the background), printed as a number from 0 to 1.
 * usage: window_ink WINDOW_ID */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>

/* Gives one colour's value moved down to bit 0, by counting the zero bits below its mask: pixel
   0x123456 with mask 0xff00 gives 0x34. An empty mask has to return first, since the loop would
   find no set bit to stop at. */
static int channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1) == 0) ++shift;
  return (int)((pixel & mask) >> shift);
}

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: window_ink WINDOW_ID\n");
    return 2;
  }
  char* end = NULL;
  /* Base 0 lets the id be decimal or hexadecimal with 0x. */
  const unsigned long id = strtoul(argv[1], &end, 0);
  if (end == argv[1] || *end != '\0' || id == 0) {
    fprintf(stderr, "window_ink: '%s' is not a window id\n", argv[1]);
    return 2;
  }
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) {
    fprintf(stderr, "window_ink: cannot open the display\n");
    return 1;
  }
  XWindowAttributes a;
  if (!XGetWindowAttributes(display, (Window)id, &a) || a.width <= 0 || a.height <= 0) {
    fprintf(stderr, "window_ink: no such window\n");
    return 1;
  }
  XImage* image = XGetImage(display, (Window)id, 0, 0, (unsigned)a.width, (unsigned)a.height, AllPlanes, ZPixmap);
  if (image == NULL) {
    fprintf(stderr, "window_ink: cannot read the window's pixels\n");
    return 1;
  }
  const unsigned long bg = XGetPixel(image, 0, 0);
  long ink = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      /* The three channel differences are summed, so 10 in each makes 30 and does not count, while
         11, 10 and 10 does. */
      const int d = abs(channel(p, image->red_mask) - channel(bg, image->red_mask)) +
                    abs(channel(p, image->green_mask) - channel(bg, image->green_mask)) +
                    abs(channel(p, image->blue_mask) - channel(bg, image->blue_mask));
      if (d > 30) ++ink;
    }
  }
  /* The cast makes the area a double product, which cannot overflow int; 38400 differing pixels in
     a 480 by 800 window print 0.1000. */
  printf("%.4f\n", (double)ink / ((double)a.width * a.height));
  XDestroyImage(image);
  XCloseDisplay(display);
  return 0;
}
