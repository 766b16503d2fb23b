# Adds and deletes work items of the prefix's Task Scheduler.
set_tests_properties("win32.schedule" PROPERTIES RESOURCE_LOCK wine_task_scheduler)
