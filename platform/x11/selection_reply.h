// The type of the selection data another client sent us, as its reply
// said: FLTK hands a paste on without it, and STRING is Latin-1.
#ifndef PLATFORM_X11_SELECTION_REPLY_H
#define PLATFORM_X11_SELECTION_REPLY_H

// Starts noting the type of every selection reply, before FLTK reads and
// deletes the data; once is enough, later calls do nothing.
void WatchSelectionReplies();
// Whether the paste FLTK delivers now is a reply of type STRING; 0 for a
// paste out of our own selection, which FLTK hands on without a reply.
int PasteIsLatin1();

#endif
