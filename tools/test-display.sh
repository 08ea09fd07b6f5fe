# Sourced by the scripts that start Windows test programs. Under
# tools/run-win-tests.sh each window test holds one of several virtual X
# displays, handed out by CTest's resource allocation (the "displays" of the
# resource spec file); every display has a Wine prefix and a Wine server of its
# own. This picks DISPLAY and WINEPREFIX of the display CTest gave this test
# (CTEST_RESOURCE_GROUP_0_DISPLAYS is "id:<n>,slots:1"). Outside such a run
# it changes nothing.
if [ -n "${CTEST_RESOURCE_GROUP_0_DISPLAYS:-}" ]; then
  zelkor_display_id=${CTEST_RESOURCE_GROUP_0_DISPLAYS#id:}
  zelkor_display_id=${zelkor_display_id%%,*}
  read -ra zelkor_displays <<<"${ZELKOR_TEST_DISPLAYS:?the displays of the run (tools/run-win-tests.sh sets it)}"
  export DISPLAY=${zelkor_displays[$zelkor_display_id]:?no display $zelkor_display_id in ZELKOR_TEST_DISPLAYS}
  export WINEPREFIX=${ZELKOR_TEST_PREFIXES:?the prefixes of the run (tools/run-win-tests.sh sets it)}/$zelkor_display_id
  unset zelkor_display_id zelkor_displays
fi
