# Helpers that keep the per-folder CMake files short: sources are found by glob, so adding a
# file to a feature folder needs no edit here.

# club_glob_sources(<out-var> <dir>...): every .cpp below the given folders.
function(club_glob_sources out)
  set(found)
  foreach(dir IN LISTS ARGN)
    if(EXISTS "${dir}")
      file(GLOB_RECURSE part CONFIGURE_DEPENDS "${dir}/*.cpp")
      list(APPEND found ${part})
    endif()
  endforeach()
  list(SORT found)
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The standard headers most of our files include, precompiled in the platform, the game and the
# tests. Kept short on purpose: with debug information a header that most files do not need (JSON,
# <filesystem>) costs more to load in every file than it saves in the few that include it.
set(CLUB_PCH_STD_HEADERS
  <algorithm> <functional> <map> <memory> <optional> <string> <string_view> <utility> <vector>)
