package %_package_name%;

/*
 * %_package_description%
 */
import javax.ejb.Stateful;
import javax.ejb.Stateless;
import javax.ejb.Singleton;
import RyRun.RyComms.RyCallMgr;
import RyRun.RyComms.RyParmCopy;
