# The build's half of the layering: every library of the program links only what layering.txt
# lets its folder use. scripts/check-house checks the includes against the same table.

set(VESTAMOOR_LAYERING_TABLE ${PROJECT_SOURCE_DIR}/layering.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VESTAMOOR_LAYERING_TABLE})

# vestamoor_layering_room(<target> <folder>)
# Names the folder whose line of the table a library's link line follows. vestamoor_headers calls
# it for each library that publishes its own folder.
function(vestamoor_layering_room target folder)
  set_property(TARGET ${target} PROPERTY VESTAMOOR_ROOM ${folder})
  set_property(GLOBAL APPEND PROPERTY VESTAMOOR_ROOM_TARGETS ${target})
endfunction()

# What a link item is to the table: the folder of one of the project's libraries, a Qt module by
# its versioned name, or nothing for a library that the table does not know.
function(_vestamoor_layering_name item out)
  set(name "")
  string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
  if(item MATCHES "^Qt6?::(.+)$")
    set(name "Qt6::${CMAKE_MATCH_1}")
  elseif(TARGET ${item})
    get_target_property(room ${item} VESTAMOOR_ROOM)
    if(room)
      set(name ${room})
    endif()
  endif()
  set(${out} "${name}" PARENT_SCOPE)
endfunction()

# vestamoor_check_layering()
# Fails the configure step for a library whose folder has no line in the table, and for a link
# to a library or Qt module that its folder may not use. Called once every folder is added.
function(vestamoor_check_layering)
  file(STRINGS ${VESTAMOOR_LAYERING_TABLE} lines)
  set(rooms "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^# \t][^: \t]*(::[^: \t]+)?):(.*)$")
      set(room ${CMAKE_MATCH_1})
      string(STRIP "${CMAKE_MATCH_3}" uses)
      string(REGEX REPLACE "[ \t]+" ";" uses "${uses}")
      # The table names only rooms of the lines above, so each room's closure is complete once
      # its own line is read. Names such as Qt6::Core cannot name a variable, hence the keys.
      set(may ${uses})
      foreach(used IN LISTS uses)
        string(MAKE_C_IDENTIFIER "${used}" key)
        list(APPEND may ${may_${key}})
      endforeach()
      list(REMOVE_DUPLICATES may)
      string(MAKE_C_IDENTIFIER "${room}" key)
      set(may_${key} ${may})
      list(APPEND rooms ${room})
    endif()
  endforeach()

  get_property(targets GLOBAL PROPERTY VESTAMOOR_ROOM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(room ${target} VESTAMOOR_ROOM)
    if(NOT room IN_LIST rooms)
      message(SEND_ERROR "layering: the library ${target} of the folder ${room} has no line in "
                         "layering.txt; add one that names the rooms it uses")
      continue()
    endif()
    string(MAKE_C_IDENTIFIER "${room}" key)
    get_target_property(links ${target} LINK_LIBRARIES)
    if(NOT links)
      continue()
    endif()
    foreach(item IN LISTS links)
      _vestamoor_layering_name("${item}" name)
      if(name AND NOT name STREQUAL room AND NOT name IN_LIST may_${key})
        list(JOIN may_${key} " " may)
        message(SEND_ERROR "layering: ${target} (${room}/) links ${item}, which layering.txt does "
                           "not let ${room} use (${room} may use: ${may})")
      endif()
    endforeach()
  endforeach()
endfunction()
