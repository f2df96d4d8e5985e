set(LABRIK_PAGES_SOURCES
  DesignedControl.h
  ElementFrames.cpp ElementFrames.h
  FindBar.cpp FindBar.h
  MatchCaseBox.cpp MatchCaseBox.h
  Spectroscopy.cpp Spectroscopy.h
)
