# Tests that add, list and clear work items of the prefix's Task Scheduler
# must not run beside each other.
set_tests_properties("win32.scheduler" PROPERTIES RESOURCE_LOCK wine_task_scheduler)
