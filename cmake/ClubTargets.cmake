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
