set(LABRIK_PAGES_SOURCES
  ElementFrames.cpp ElementFrames.h
  FindBar.cpp FindBar.h
  Spectroscopy.cpp Spectroscopy.h
)
