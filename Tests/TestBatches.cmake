# Included by CTest before the discovered tests. A sanitized test program takes a second or more to start and
# to stop, so one process per test spends most of the suite's time there. The discovered tests are held back
# here, and once every label and property is set (TestBatchesEnd.cmake) each program's tests run in batches:
# one CTest test per batch runs the program once over its tests (Tests/TestBatch.py) and keeps each test's
# output and result, and every test keeps its own CTest test, with its name and labels, which reports that
# output and result. A test with a property that a batch cannot share keeps its own process.

cmake_policy(VERSION 3.25)

# Properties a batch can share or its tests can report; a test with any other (RUN_SERIAL among them) keeps
# its own process.
set(TALLYSCOPE_BATCH_PROPERTIES WORKING_DIRECTORY LABELS SKIP_REGULAR_EXPRESSION)
# Tests in one batch at most: small batches spread the slow tests over the cores and keep a test's
# neighbours few, while each still saves its tests' start-ups.
set(TALLYSCOPE_BATCH_SIZE 32)

set_property(GLOBAL PROPERTY TALLYSCOPE_BATCHED_COUNT 0)
set_property(GLOBAL PROPERTY TALLYSCOPE_BATCHES_MADE FALSE)

# A discovered test (its command names one test with --gtest_filter=) is held back; any other is added.
function(add_test name)
  get_property(made GLOBAL PROPERTY TALLYSCOPE_BATCHES_MADE)
  set(filter "")
  set(args "")
  math(EXPR last "${ARGC} - 1")
  foreach(i RANGE 2 ${last})
    if(ARGV${i} MATCHES "^--gtest_filter=(.*)$")
      set(filter "${CMAKE_MATCH_1}")
    else()
      list(APPEND args "${ARGV${i}}")
    endif()
  endforeach()
  if(made OR "${filter}" STREQUAL "" OR ARGC LESS 2)
    _add_test(${ARGV})
    return()
  endif()
  get_property(index GLOBAL PROPERTY TALLYSCOPE_BATCHED_COUNT)
  math(EXPR count "${index} + 1")
  set_property(GLOBAL PROPERTY TALLYSCOPE_BATCHED_COUNT ${count})
  set_property(GLOBAL PROPERTY "TALLYSCOPE_BATCHED_INDEX_${name}" ${index})
  # A value-parameterized test is discovered as "Prefix/Suite.Test/Case  # GetParam() = ...": the other
  # test files name it without that comment.
  if(name MATCHES "^(.*[^ ])  # GetParam\\(\\) = ")
    set_property(GLOBAL PROPERTY "TALLYSCOPE_BATCHED_INDEX_${CMAKE_MATCH_1}" ${index})
  endif()
  set_property(GLOBAL PROPERTY TALLYSCOPE_BATCHED_${index}_NAME "${name}")
  set_property(GLOBAL PROPERTY TALLYSCOPE_BATCHED_${index}_PROGRAM "${ARGV1}")
  set_property(GLOBAL PROPERTY TALLYSCOPE_BATCHED_${index}_ARGS "${args}")
  set_property(GLOBAL PROPERTY TALLYSCOPE_BATCHED_${index}_FILTER "${filter}")
  set_property(GLOBAL PROPERTY TALLYSCOPE_BATCHED_${index}_KEYS "")
endfunction()

# Properties of held-back tests are kept for their batch; those of other tests are set at once. Each
# argument is read alone, so that a list value ("Area;threads") stays one value.
function(set_tests_properties)
  set(names "")
  set(i 0)
  while(i LESS ARGC AND NOT ARGV${i} STREQUAL "PROPERTIES")
    list(APPEND names "${ARGV${i}}")
    math(EXPR i "${i} + 1")
  endwhile()
  math(EXPR i "${i} + 1")
  get_property(made GLOBAL PROPERTY TALLYSCOPE_BATCHES_MADE)
  set(passed "")
  foreach(name IN LISTS names)
    get_property(index GLOBAL PROPERTY "TALLYSCOPE_BATCHED_INDEX_${name}")
    if(made OR "${index}" STREQUAL "")
      list(APPEND passed "${name}")
      continue()
    endif()
    set(j ${i})
    while(j LESS ARGC)
      math(EXPR k "${j} + 1")
      set(key "${ARGV${j}}")
      get_property(keys GLOBAL PROPERTY TALLYSCOPE_BATCHED_${index}_KEYS)
      if(NOT key IN_LIST keys)
        set_property(GLOBAL APPEND PROPERTY TALLYSCOPE_BATCHED_${index}_KEYS ${key})
      endif()
      set_property(GLOBAL PROPERTY TALLYSCOPE_BATCHED_${index}_${key} "${ARGV${k}}")
      math(EXPR j "${j} + 2")
    endwhile()
  endforeach()
  if(passed)
    set(j ${i})
    while(j LESS ARGC)
      math(EXPR k "${j} + 1")
      _set_tests_properties(${passed} PROPERTIES "${ARGV${j}}" "${ARGV${k}}")
      math(EXPR j "${j} + 2")
    endwhile()
  endif()
endfunction()
